#pragma once

#include <memory>

#include "sim/SimMainQueue.h"
#include "sim/SimPasteboard.h"
#include "sim/SimShell.h"
#include "sim/SimSystem.h"
#include "sim/SimUpdateInstaller.h"
#include "sim/SimWindowing.h"
#include "sim/SimWorkspace.h"

namespace sim {

// A whole platform in memory, installed as the process's services while it lives. Where the
// application's behaviour hangs on a platform's real answers (the update's tools and script, the
// permission's settings), it gets those of the disk-image desktop in `platform/macos`.
class Sim {
 public:
  Sim();
  ~Sim();
  Sim(const Sim&) = delete;
  Sim& operator=(const Sim&) = delete;

  std::shared_ptr<SimMainQueue> mainQueue = std::make_shared<SimMainQueue>();
  std::shared_ptr<SimProcessInfo> processInfo = std::make_shared<SimProcessInfo>();
  std::shared_ptr<SimBundle> bundle = std::make_shared<SimBundle>();
  std::shared_ptr<SimWorkspace> workspace;
  std::shared_ptr<SimKeyboardEvents> keyboard;
  std::shared_ptr<SimPasteboard> pasteboard = std::make_shared<SimPasteboard>();
  std::shared_ptr<SimAccessibility> accessibility = std::make_shared<SimAccessibility>();
  std::shared_ptr<SimWindowing> windowing = std::make_shared<SimWindowing>();
  std::shared_ptr<SimApplication> application = std::make_shared<SimApplication>();
  std::shared_ptr<SimStatusBar> statusBar = std::make_shared<SimStatusBar>();
  std::shared_ptr<SimAlerts> alerts = std::make_shared<SimAlerts>();
  std::shared_ptr<SimHotKeys> hotKeys = std::make_shared<SimHotKeys>();
  std::shared_ptr<SimLoginItem> loginItem = std::make_shared<SimLoginItem>();
  std::shared_ptr<SimUserDefaults> userDefaults = std::make_shared<SimUserDefaults>();
  std::shared_ptr<SimFileManager> fileManager = std::make_shared<SimFileManager>();
  std::shared_ptr<SimInstallLocations> installLocations = std::make_shared<SimInstallLocations>();
  std::shared_ptr<SimProcesses> processes = std::make_shared<SimProcesses>();
  std::shared_ptr<SimURLSession> urlSession = std::make_shared<SimURLSession>();
  std::shared_ptr<SimSystemLog> systemLog = std::make_shared<SimSystemLog>();
  std::shared_ptr<SimUpdateInstaller> updateInstaller;

  // Installs the services above as the process's; again after a test replaced one of them.
  void install();
  void advance(double seconds) { mainQueue->advance(seconds); }
  void drain() { mainQueue->drain(); }
  // The panel and web view the application built, or null.
  SimPanel* panel() const;
  SimWebView* webView() const;
  SimStatusItem* statusItem() const;
  // Chooses the item titled `title` in `menu` (searching submenus) and sends its action. False
  // when there is no such enabled item with an action.
  bool chooseMenuItem(platform::Menu& menu, const std::string& title);
  // The actions that went to the view with the keyboard focus, oldest first.
  std::vector<std::string> editingActions;
};

}  // namespace sim
