#pragma once

#include <memory>
#include <string>

#include "platform/Menu.h"

namespace platform {

enum class FontWeight { regular, medium, bold };

inline constexpr double kVariableStatusItemLength = -1;

class StatusBarButton {
 public:
  virtual ~StatusBarButton() = default;
  virtual void setTitle(const std::string& title) = 0;
  virtual std::string title() const = 0;
  // The system font of this size and weight.
  virtual void setFont(double size, FontWeight weight) = 0;
  virtual void setToolTip(const std::string& toolTip) = 0;
};

class StatusItem {
 public:
  virtual ~StatusItem() = default;
  // The item's button, or null when it has none.
  virtual StatusBarButton* button() = 0;
  // A click on the item opens this menu.
  virtual void setMenu(std::shared_ptr<Menu> menu) = 0;
};

class StatusBar {
 public:
  virtual ~StatusBar() = default;
  virtual std::shared_ptr<StatusItem> statusItem(double length) = 0;

  static StatusBar& system();
};

}  // namespace platform
