#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/KeyboardEvents.h"
#include "platform/Observers.h"
#include "platform/Workspace.h"

namespace sim {

class SimWorkspace;

struct PostedEvent {
  platform::KeyCode code = 0;
  bool keyDown = false;
  platform::EventFlags flags = 0;
  std::u16string unicode;
  platform::Pid pid = 0;
  // Whether it reached the process.
  bool delivered = true;
};

class SimRunningApplication : public platform::RunningApplication,
                              public std::enable_shared_from_this<SimRunningApplication> {
 public:
  SimRunningApplication(SimWorkspace& workspace, platform::Pid pid,
                        std::optional<std::string> bundleIdentifier)
      : workspace_(workspace), pid_(pid), bundleIdentifier_(std::move(bundleIdentifier)) {}

  platform::Pid processIdentifier() const override { return pid_; }
  bool isTerminated() const override { return terminated_; }
  std::optional<std::string> bundleIdentifier() const override { return bundleIdentifier_; }
  bool activate(unsigned options) override;
  bool terminate() override;

  // Control side.
  void quit() { terminated_ = true; }
  int activationCount = 0;
  int terminateRequests = 0;
  // False while the process lives on without a window that could take keys.
  bool takesKeys = true;
  // Called for every keyboard event posted to this process (a test's stand-in target).
  std::function<void(const PostedEvent&)> onKeyEvent;

 private:
  SimWorkspace& workspace_;
  platform::Pid pid_;
  std::optional<std::string> bundleIdentifier_;
  bool terminated_ = false;
};

// Applications a test creates, activates and quits. Activation notifications are delivered
// through the main queue, like the real workspace's.
class SimWorkspace : public platform::Workspace {
 public:
  explicit SimWorkspace(platform::Pid ownPid, std::string ownBundleIdentifier);

  std::shared_ptr<platform::RunningApplication> frontmostApplication() override;
  std::shared_ptr<platform::RunningApplication> currentApplication() override { return self; }
  platform::RegistrationHandle observeActivations(platform::ActivationObserver observer) override;
  std::vector<std::shared_ptr<platform::RunningApplication>> runningApplications(
      const std::string& bundleIdentifier) override;
  bool openURL(const std::string& url) override;
  bool openFile(const std::string& path) override;
  void openApplication(const std::string& path,
                       platform::OpenApplicationCompletion completion) override;

  // Control side.
  std::shared_ptr<SimRunningApplication> launch(const std::string& bundleIdentifier);
  // Makes `app` frontmost and notifies observers (on the main queue).
  void activate(const std::shared_ptr<SimRunningApplication>& app);
  // Delivers an activation notification carrying `app`, which may be null.
  void notifyActivation(std::shared_ptr<platform::RunningApplication> app);
  SimRunningApplication* application(platform::Pid pid);
  std::shared_ptr<SimRunningApplication> self;
  std::vector<std::string> openedURLs;
  std::vector<std::string> openedFiles;
  bool openSucceeds = true;
  struct OpenRequest {
    std::string path;
    platform::OpenApplicationCompletion completion;
  };
  std::vector<OpenRequest> openApplicationRequests;

 private:
  std::vector<std::shared_ptr<SimRunningApplication>> apps_;
  std::shared_ptr<SimRunningApplication> frontmost_;
  using ActivatedApplication = std::shared_ptr<platform::RunningApplication>;
  // Shared with the notifications still in the main queue.
  std::shared_ptr<platform::Observers<ActivatedApplication>> observers_;
  platform::Pid nextPid_ = 5000;
};

// Records every posted event and hands it to the receiving process's stand-in.
class SimKeyboardEvents : public platform::KeyboardEvents {
 public:
  explicit SimKeyboardEvents(SimWorkspace& workspace) : workspace_(workspace) {}
  std::unique_ptr<platform::KeyboardEvent> createKeyboardEvent(platform::KeyCode code,
                                                               bool keyDown) override;
  // False for a process that cannot take keys; a process the sim does not know takes them.
  bool postToPid(platform::Pid pid, const platform::KeyboardEvent& event) override;
  void setUntypedHandler(UntypedHandler handler) override { untypedHandler = std::move(handler); }

  // Control side.
  // What the application asked to hear of text that stopped; a test calls it as a desktop
  // layer would.
  UntypedHandler untypedHandler;
  std::vector<PostedEvent> posted;
  // The next this many creations return null.
  int failNextCreations = 0;
  // Above 0, events taken reach their process this many at a time, one burst each turn of
  // the main queue (a millisecond apart), as a layer that types in bursts: text a process that quit
  // meanwhile did not get goes to the untyped handler.
  std::size_t eventsPerBurst = 0;
  // The layer's end as at the process's: the text not delivered goes to the untyped handler.
  void end();
  // What the process got as typed text: the Unicode strings of its delivered key-downs.
  std::u16string typedUnits(platform::Pid pid) const;
  std::string typedText(platform::Pid pid) const;

 private:
  bool deliver(PostedEvent event);
  void scheduleBurst();
  void burst();
  // Hands the text of the events still to go to `pid` (every process when 0) to the handler.
  void handBack(platform::Pid pid);

  SimWorkspace& workspace_;
  std::deque<PostedEvent> inFlight_;
  bool burstScheduled_ = false;
};

}  // namespace sim
