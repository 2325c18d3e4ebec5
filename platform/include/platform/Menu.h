#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class MenuItem;
struct Menu;

// Receives the action of a menu item that names it as its target.
class MenuTarget {
 public:
  virtual ~MenuTarget() = default;
  // `action` is the item's action name, `sender` the item itself. Main thread.
  virtual void perform(const std::string& action, MenuItem& sender) = 0;
};

inline constexpr int kStateOff = 0;
inline constexpr int kStateOn = 1;

// One entry of a menu: plain data that the desktop layer draws and tests read.
// An item without target sends its action to the first responder or the application
// ("terminate:", "undo:", "cut:", "copy:", "paste:", "selectAll:").
class MenuItem {
 public:
  MenuItem() = default;
  MenuItem(std::string title, std::string action, std::string keyEquivalent)
      : title(std::move(title)),
        action(std::move(action)),
        keyEquivalent(std::move(keyEquivalent)) {}
  static std::shared_ptr<MenuItem> separatorItem();

  std::string title;
  std::string action;         // empty: no action
  std::string keyEquivalent;  // lower-case letter with the Command modifier; empty: none
  std::weak_ptr<MenuTarget> target;
  bool isSeparator = false;
  bool enabled = true;
  std::shared_ptr<Menu> submenu;

  int state() const { return state_; }
  // Changes the check mark and tells the layer that draws the item.
  void setState(int state);
  // Set by the drawing layer to follow state changes.
  std::function<void()> onStateChange;

 private:
  int state_ = kStateOff;
};

struct Menu {
  std::string title;
  std::vector<std::shared_ptr<MenuItem>> items;

  MenuItem& addItem(std::shared_ptr<MenuItem> item);
};

// Who takes the actions of items without a target: the application quits on "terminate:",
// the view with the keyboard focus runs every other action (the editing ones).
struct MenuResponders {
  std::function<void()> terminate;
  std::function<void(const std::string& action)> editingAction;
};

// Sends the item's action to its target, else to the responders. False, sending nothing, for
// an item that is disabled or has no action.
bool sendAction(MenuItem& item, const MenuResponders& responders);

}  // namespace platform
