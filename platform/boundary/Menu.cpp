#include "platform/Menu.h"

namespace platform {

std::shared_ptr<MenuItem> MenuItem::separatorItem() {
  auto item = std::make_shared<MenuItem>();
  item->isSeparator = true;
  return item;
}

void MenuItem::setState(int state) {
  state_ = state;
  if (onStateChange) onStateChange();
}

MenuItem& Menu::addItem(std::shared_ptr<MenuItem> item) {
  items.push_back(std::move(item));
  return *items.back();
}

}  // namespace platform
