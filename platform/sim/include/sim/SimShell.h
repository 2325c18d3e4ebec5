/*
 * Declares in-memory versions of the application shell: the application object, status bar,
 * alerts, hot keys and login item. The overridden methods are what the program calls; the public
 * fields are the test's side, some set beforehand to steer an answer, others read afterwards to
 * see what was asked for. Nothing here takes a lock.
 */
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Alerts.h"
#include "platform/Application.h"
#include "platform/HotKeys.h"
#include "platform/LoginItem.h"
#include "platform/StatusBar.h"

namespace sim {

// run() only reports the launch to the delegate and returns, and terminate() only counts, so a
// test carries on after either. Without a delegate, launches are ignored and reopen() gives false.
class SimApplication : public platform::Application {
 public:
  void setDelegate(std::shared_ptr<platform::ApplicationDelegate> value) override {
    delegate = value;
  }
  void setActivationPolicy(platform::ActivationPolicy value) override { policy = value; }
  void run() override;
  void activateIgnoringOtherApps(bool flag) override {
    if (flag) ++activations;
  }
  void terminate() override { ++terminations; }
  void setMainMenu(std::shared_ptr<platform::Menu> menu) override { mainMenu = menu; }

  // Control side: the user launches the application again while it runs.
  bool reopen(bool hasVisibleWindows);
  // The user launches it again with these arguments, which it hands over.
  void launchAgain(const std::vector<std::string>& arguments);

  std::shared_ptr<platform::ApplicationDelegate> delegate;
  // Empty until the application chooses a policy, which tells "never set" from any real value.
  std::optional<platform::ActivationPolicy> policy;
  int activations = 0;
  int terminations = 0;
  std::shared_ptr<platform::Menu> mainMenu;
};

// Title, font and tooltip are stored as given, with nothing drawn or measured.
class SimStatusBarButton : public platform::StatusBarButton {
 public:
  void setTitle(const std::string& value) override { title_ = value; }
  std::string title() const override { return title_; }
  void setFont(double size, platform::FontWeight weight) override {
    fontSize = size;
    fontWeight = weight;
  }
  void setToolTip(const std::string& value) override { toolTip = value; }
  double fontSize = 0;
  platform::FontWeight fontWeight = platform::FontWeight::regular;
  std::string toolTip;

 private:
  std::string title_;
};

// Owns its button, so the pointer from button() is valid only as long as the item lives. It is
// null when the item was made without one, a case callers have to handle.
class SimStatusItem : public platform::StatusItem {
 public:
  explicit SimStatusItem(double length, bool hasButton) : length(length), hasButton(hasButton) {}
  platform::StatusBarButton* button() override { return hasButton ? &button_ : nullptr; }
  void setMenu(std::shared_ptr<platform::Menu> value) override { menu = value; }
  double length;
  bool hasButton;
  std::shared_ptr<platform::Menu> menu;

 private:
  SimStatusBarButton button_;
};

class SimStatusBar : public platform::StatusBar {
 public:
  std::shared_ptr<platform::StatusItem> statusItem(double length) override;
  // Read when an item is made; changing it later affects new items, not those already handed out.
  bool itemsHaveButtons = true;
  // Shares ownership, so an item stays here for inspection after the application lets go of it.
  std::vector<std::shared_ptr<SimStatusItem>> items;
};

// Alerts answered from a queue a test fills; an empty queue answers the first button.
class SimAlerts : public platform::Alerts {
 public:
  long runModal(const platform::Alert& alert) override;
  void beep() override { ++beeps; }

  // Answers are used oldest first, one per alert; once they run out, alerts fall back to the first
  // button.
  void answerNextAlert(long answer) { answers.push_back(answer); }
  std::deque<long> answers;
  std::vector<platform::Alert> shown;
  // Runs while the alert is on screen, before it is answered.
  std::function<void(const platform::Alert&)> whileShown;
  int beeps = 0;
};

// A registration lives as long as the reference returned by registerHotKey() is held; there is no
// separate call to end it. Pressing needs both a living registration and an installed handler.
class SimHotKeys : public platform::HotKeys {
 public:
  int installHandler(platform::HotKeyHandler value) override;
  std::shared_ptr<platform::HotKeyRef> registerHotKey(std::uint32_t keyCode,
                                                      std::uint32_t modifiers,
                                                      platform::HotKeyID id,
                                                      std::uint32_t options) override;

  // Control side: the user presses the registered combination; returns the handler's status,
  // none while no registration lives.
  std::optional<int> press();
  platform::HotKeyHandler handler;
  // While set, registerHotKey() returns null and records nothing.
  bool registrationFails = false;
  struct Registered {
    std::uint32_t keyCode, modifiers;
    platform::HotKeyID id;
    std::uint32_t options;
  };
  // A history of successful registrations: entries stay after their reference is dropped, so its
  // size is not the number still active.
  std::vector<Registered> registered;

 private:
  // Weak, because an owning pointer here would keep every registration alive for good.
  std::vector<std::weak_ptr<platform::HotKeyRef>> live_;
};

// Each call is noted, then either fails with failNext or moves the status to the value set for it.
// Setting statusAfterRegister to something other than enabled lets a test play a registration that
// succeeds without taking effect.
class SimLoginItem : public platform::LoginItem {
 public:
  int status() override { return currentStatus; }
  std::optional<platform::Error> registerItem() override;
  std::optional<platform::Error> unregisterItem() override;

  int currentStatus = platform::login::notRegistered;
  // Status after a successful call.
  int statusAfterRegister = platform::login::enabled;
  int statusAfterUnregister = platform::login::notRegistered;
  // Used up by whichever of the two calls comes first, registering or unregistering.
  std::optional<platform::Error> failNext;
  // Holds "register" and "unregister" in call order, failed attempts included.
  std::vector<std::string> calls;
};

}  // namespace sim
