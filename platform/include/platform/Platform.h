/*
 * Gathers the platform interfaces behind one include and groups their implementations in Services,
 * which install() takes whole rather than one by one. Members begin as null pointers, so whoever
 * fills the struct must set each service the code will reach. The static accessors return plain
 * references, which by themselves keep no service alive.
 */
#pragma once

#include <memory>

#include "platform/Accessibility.h"
#include "platform/Alerts.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/FileManager.h"
#include "platform/HotKeys.h"
#include "platform/KeyboardEvents.h"
#include "platform/LoginItem.h"
#include "platform/MainQueue.h"
#include "platform/Panel.h"
#include "platform/Pasteboard.h"
#include "platform/Processes.h"
#include "platform/StatusBar.h"
#include "platform/SystemLog.h"
#include "platform/URLSession.h"
#include "platform/UpdateInstaller.h"
#include "platform/Workspace.h"

namespace platform {

// Everything the application reaches through the shared accessors (Workspace::shared(), …).
struct Services {
  std::shared_ptr<Application> application;
  std::shared_ptr<MainQueue> mainQueue;
  std::shared_ptr<Workspace> workspace;
  std::shared_ptr<KeyboardEvents> keyboardEvents;
  std::shared_ptr<Pasteboard> pasteboard;
  std::shared_ptr<Accessibility> accessibility;
  // One factory makes both panels and web views, so a view added to a panel can come from the same
  // implementation.
  std::shared_ptr<Windowing> windowing;
  std::shared_ptr<StatusBar> statusBar;
  std::shared_ptr<Alerts> alerts;
  std::shared_ptr<HotKeys> hotKeys;
  std::shared_ptr<LoginItem> loginItem;
  // Its accessor is Bundle::main(), not shared().
  std::shared_ptr<Bundle> bundle;
  std::shared_ptr<ProcessInfo> processInfo;
  std::shared_ptr<UserDefaults> userDefaults;
  std::shared_ptr<FileManager> fileManager;
  std::shared_ptr<Processes> processes;
  std::shared_ptr<URLSession> urlSession;
  std::shared_ptr<SystemLog> systemLog;
  std::shared_ptr<UpdateInstaller> updateInstaller;
};

// Replaces the installed services; `main` does it once, each test afresh.
void install(Services services);

}  // namespace platform
