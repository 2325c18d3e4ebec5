#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Platform.h"

// The application object: every piece of state and every operation of Tastova.
// All members run on the main thread unless their comment says otherwise.
class AppDelegate : public std::enable_shared_from_this<AppDelegate>,
                    public platform::ApplicationDelegate,
                    public platform::ScriptMessageHandler,
                    public platform::WindowDelegate,
                    public platform::MenuTarget {
 public:
  // The one application object; observers and timers hold it weakly.
  static std::shared_ptr<AppDelegate> create();

  // State, in this order, all absent or false at creation.
  std::shared_ptr<platform::Panel> panel;
  std::shared_ptr<platform::WebView> web;
  std::shared_ptr<platform::StatusItem> statusItem;
  std::shared_ptr<platform::HotKeyRef> hotKeyRef;
  std::shared_ptr<platform::RunningApplication> target;
  std::optional<std::string> offeredUpdate;
  bool updating = false;
  // A wrap runs from its start to its typing; another one is refused meanwhile.
  bool wrapping = false;

  // Keystrokes (static: they touch no state). Both are false when an event did not reach
  // the process; they stop posting there.
  static bool key(platform::KeyCode code, platform::Pid pid, platform::EventFlags flags = 0);
  // Types UTF-8 `text` in chunks of 16 UTF-16 units that keep surrogate pairs together.
  static bool type(const std::string& text, platform::Pid pid);
  // The same for UTF-16 units; how many of them reached the process.
  static std::size_t typeUnits(std::u16string_view units, platform::Pid pid);

  // Palette bridge.
  void userContentController(const platform::ScriptMessage& message) override;
  // Types `text` into the target 0.06 s from now, then presses Left `back` times
  // (negative counts press nothing; counts above kMaxBack are cut to it). Text that cannot
  // be typed goes to the pasteboard, with a notice in the page.
  void insert(const std::string& text, long back);
  static constexpr long kMaxBack = 10000;
  void copy(const std::string& text);
  // Text the keyboard took but could not type (the target went, the process ends): the rest
  // goes to the pasteboard, with a notice and a line in the log that say it is the rest.
  void copyUntypedRest(std::u16string_view rest);
  // Wraps the target's selection; a wrap while another is under way is refused.
  void wrap(const std::string& open, const std::string& close);
  void toast(const std::string& title, const std::string& message);
  void startTargetTracking();

  // Shell.
  void applicationDidFinishLaunching() override;
  bool applicationShouldHandleReopen(bool hasVisibleWindows) override;
  void perform(const std::string& action, platform::MenuItem& sender) override;
  bool offerMoveToApplications();
  void buildEditMenu();
  void buildPanel();
  // The script that hands the user's own entries (entries.json in the configuration folder)
  // to the page, or what is wrong with that file; empty when there is none.
  static std::string ownEntriesScript();
  void buildStatusItem();
  // The status item's title; an arrow follows it while an update downloads.
  static constexpr const char* kStatusTitle = "\u0259";  // ə
  std::string currentVersion() const;
  void registerHotKey();
  void togglePanel();
  void showPanel();
  void toggleLogin(platform::MenuItem& sender);
  void openAccessibility();

  // Update check.
  static const std::string& releasesAPI();
  static bool isNewer(const std::string& candidate, const std::string& reference);
  void startUpdateChecks();
  void checkForUpdates(bool manual);
  void checkForUpdatesManually();
  void handleRelease(const std::optional<nlohmann::json>& record, bool manual);
  void info(const std::string& title, const std::string& text);

  // Update installation.
  static const std::string& updateRequirement();
  // Runs a tool to its end and returns its status, -1 when it did not start. Any thread.
  static std::int32_t run(const std::string& path, const std::vector<std::string>& arguments);
  // `signature`: the address of the download's detached signature, where the platform has one.
  void installUpdate(const std::string& from, const std::string& version,
                     const std::optional<std::string>& signature = std::nullopt);
  void replaceApp(const std::filesystem::path& with, const std::filesystem::path& work,
                  const std::filesystem::path& dmg);
  void updateFailed(const std::string& message, const std::optional<std::filesystem::path>& dmg);

 private:
  AppDelegate() = default;

  // Observers and timers registered for the life of the process.
  std::vector<platform::RegistrationHandle> registrations_;
};
