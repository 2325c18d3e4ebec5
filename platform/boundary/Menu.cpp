/*
 * Builds menu items and routes a chosen item's action to its target or, failing that, to the
 * application's responders.
 */
#include "platform/Menu.h"

namespace platform {

std::shared_ptr<MenuItem> MenuItem::separatorItem() {
  auto item = std::make_shared<MenuItem>();
  item->isSeparator = true;
  return item;
}

void MenuItem::setState(int state) {
  state_ = state;
  // Called even when the state is unchanged.
  if (onStateChange) onStateChange();
}

bool sendAction(MenuItem& item, const MenuResponders& responders) {
  // False means nothing was sent: no action, or a disabled item.
  if (item.action.empty() || !item.enabled) return false;
  if (auto target = item.target.lock())
    target->perform(item.action, item);
  else if (item.action == "terminate:")
    responders.terminate();
  else
    responders.editingAction(item.action);
  return true;
}

MenuItem& Menu::addItem(std::shared_ptr<MenuItem> item) {
  items.push_back(std::move(item));
  return *items.back();
}

}  // namespace platform
