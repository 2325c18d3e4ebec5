#include "sim/SimWorkspace.h"

#include <unicode/unistr.h>

namespace sim {
namespace {

class SimKeyboardEvent : public platform::KeyboardEvent {
 public:
  SimKeyboardEvent(platform::KeyCode code, bool keyDown) {
    event.code = code, event.keyDown = keyDown;
  }
  void setFlags(platform::EventFlags flags) override { event.flags = flags; }
  void setUnicodeString(std::u16string_view units) override { event.unicode = units; }
  PostedEvent event;
};

}  // namespace

bool SimRunningApplication::activate(unsigned options) {
  if (terminated_) return false;
  ++activationCount;
  activationOptions.push_back(options);
  workspace_.activate(shared_from_this());
  return true;
}

bool SimRunningApplication::terminate() {
  ++terminateRequests;
  return true;
}

SimWorkspace::SimWorkspace(std::shared_ptr<platform::MainQueue> mainQueue, platform::Pid ownPid,
                           std::string ownBundleIdentifier)
    : mainQueue_(std::move(mainQueue)),
      observers_(std::make_shared<platform::Observers<ActivatedApplication>>()) {
  self = std::make_shared<SimRunningApplication>(*this, ownPid, std::move(ownBundleIdentifier));
  apps_.push_back(self);
}

std::shared_ptr<platform::RunningApplication> SimWorkspace::frontmostApplication() {
  return frontmost_;
}

platform::RegistrationHandle SimWorkspace::observeActivations(
    platform::ActivationObserver observer) {
  return observers_->add(std::move(observer));
}

bool SimWorkspace::isTerminal(const platform::RunningApplication& app) {
  auto* known = application(app.processIdentifier());
  return known && known->terminal;
}

std::vector<std::shared_ptr<platform::RunningApplication>> SimWorkspace::runningApplications(
    const std::string& bundleIdentifier) {
  std::vector<std::shared_ptr<platform::RunningApplication>> found;
  for (auto& app : apps_)
    if (!app->isTerminated() && app->bundleIdentifier() == bundleIdentifier) found.push_back(app);
  return found;
}

bool SimWorkspace::openURL(const std::string& url) {
  openedURLs.push_back(url);
  return openSucceeds;
}

bool SimWorkspace::openFile(const std::string& path) {
  openedFiles.push_back(path);
  return openSucceeds;
}

void SimWorkspace::openApplication(const std::string& path,
                                   platform::OpenApplicationCompletion completion) {
  openApplicationRequests.push_back({path, std::move(completion)});
}

std::shared_ptr<SimRunningApplication> SimWorkspace::launch(const std::string& bundleIdentifier) {
  auto app = std::make_shared<SimRunningApplication>(*this, nextPid_++, bundleIdentifier);
  apps_.push_back(app);
  return app;
}

void SimWorkspace::activate(const std::shared_ptr<SimRunningApplication>& app) {
  frontmost_ = app;
  notifyActivation(app);
}

void SimWorkspace::notifyActivation(std::shared_ptr<platform::RunningApplication> app) {
  mainQueue_->async([observers = observers_, app] { observers->notify(app); });
}

SimRunningApplication* SimWorkspace::application(platform::Pid pid) {
  for (auto& app : apps_)
    if (app->processIdentifier() == pid) return app.get();
  return nullptr;
}

std::unique_ptr<platform::KeyboardEvent> SimKeyboardEvents::createKeyboardEvent(
    platform::KeyCode code, bool keyDown) {
  if (failNextCreations > 0) {
    --failNextCreations;
    return nullptr;
  }
  return std::make_unique<SimKeyboardEvent>(code, keyDown);
}

bool SimKeyboardEvents::postToPid(platform::Pid pid, const platform::KeyboardEvent& event) {
  PostedEvent posted_event = static_cast<const SimKeyboardEvent&>(event).event;
  posted_event.pid = pid;
  auto* app = workspace_.application(pid);
  posted_event.delivered = !app || (!app->isTerminated() && app->takesKeys);
  posted.push_back(posted_event);
  if (posted_event.delivered && app && app->onKeyEvent) app->onKeyEvent(posted_event);
  return posted_event.delivered;
}

std::u16string SimKeyboardEvents::typedUnits(platform::Pid pid) const {
  std::u16string units;
  for (const auto& event : posted)
    if (event.pid == pid && event.delivered && event.keyDown &&
        event.code == platform::kKeyCodeCarrier)
      units += event.unicode;
  return units;
}

std::string SimKeyboardEvents::typedText(platform::Pid pid) const {
  const std::u16string units = typedUnits(pid);
  std::string text;
  icu::UnicodeString(units.data(), static_cast<int32_t>(units.size())).toUTF8String(text);
  return text;
}

}  // namespace sim
