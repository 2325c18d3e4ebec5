/*
 * Models the running applications, which of them is in front, and the keyboard events sent to
 * them. Activating an application changes the front one at once, but observers hear of it through
 * the main queue. Key events are either delivered straight away or queued and sent in bursts on
 * that same queue, so a test must advance it to see them arrive. When a target stops taking keys
 * midway, the text still waiting for it goes to untypedHandler.
 */
#include "sim/SimWorkspace.h"

#include <unicode/unistr.h>

#include "platform/MainQueue.h"

namespace sim {
namespace {

// Bursts come a turn of the loop apart, as a desktop layer's do.
constexpr double kBurstInterval = 0.001;

// The concrete event behind the interface; postToPid() casts back to it, so only events from
// createKeyboardEvent() may be posted.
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

bool SimRunningApplication::activate(unsigned) {
  if (terminated_) return false;
  ++activationCount;
  workspace_.activate(shared_from_this());
  return true;
}

bool SimRunningApplication::terminate() {
  // Only counts the request and does not mark the application as terminated, as a real one may
  // take its time or decline.
  ++terminateRequests;
  return true;
}

SimWorkspace::SimWorkspace(platform::Pid ownPid, std::string ownBundleIdentifier)
    : observers_(std::make_shared<platform::Observers<ActivatedApplication>>()) {
  // The own process is listed like any other, so lookups by pid or bundle identifier find it.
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
  // The new application is listed but not brought to the front; that takes an activation.
  auto app = std::make_shared<SimRunningApplication>(*this, nextPid_++, bundleIdentifier);
  apps_.push_back(app);
  return app;
}

void SimWorkspace::activate(const std::shared_ptr<SimRunningApplication>& app) {
  frontmost_ = app;
  notifyActivation(app);
}

void SimWorkspace::notifyActivation(std::shared_ptr<platform::RunningApplication> app) {
  // The block shares ownership of the observers, so it can still run after the workspace is gone.
  // By then frontmostApplication() may already name a later application than the one reported.
  platform::MainQueue::main().async([observers = observers_, app] { observers->notify(app); });
}

SimRunningApplication* SimWorkspace::application(platform::Pid pid) {
  // Terminated applications are found too, which lets key delivery tell a dead target from an
  // unknown pid.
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
  // A pid that belongs to no listed application counts as reachable.
  const bool reachable = !app || (!app->isTerminated() && app->takesKeys);
  // An unreachable target skips the queue so that the caller gets false at once; deliver() still
  // records the event as undelivered.
  if (eventsPerBurst == 0 || !reachable) return deliver(posted_event);
  inFlight_.push_back(posted_event);
  scheduleBurst();
  // True means queued here, not arrived; a later failure shows only through untypedHandler and the
  // posted record.
  return true;
}

bool SimKeyboardEvents::deliver(PostedEvent event) {
  auto* app = workspace_.application(event.pid);
  // Judged anew at delivery, since the target may have quit while the event was waiting.
  event.delivered = !app || (!app->isTerminated() && app->takesKeys);
  posted.push_back(event);
  if (event.delivered && app && app->onKeyEvent) app->onKeyEvent(event);
  return event.delivered;
}

void SimKeyboardEvents::scheduleBurst() {
  // One timer at a time keeps bursts a full interval apart however many events are posted
  // meanwhile.
  if (burstScheduled_) return;
  burstScheduled_ = true;
  platform::MainQueue::main().after(kBurstInterval, [this] { burst(); });
}

void SimKeyboardEvents::burst() {
  // Cleared first, so that events posted by a key callback, or the check at the end, can schedule
  // the next burst. With eventsPerBurst at 2, five waiting events go out as 2, 2 and 1.
  burstScheduled_ = false;
  for (std::size_t sent = 0; sent < eventsPerBurst && !inFlight_.empty(); ++sent) {
    PostedEvent event = inFlight_.front();
    inFlight_.pop_front();
    if (!deliver(event)) {
      // Put back so that handBack() includes its text ahead of the rest for that pid. Events for
      // other targets stay queued and the burst goes on with them.
      inFlight_.push_front(event);
      handBack(event.pid);
    }
  }
  if (!inFlight_.empty()) scheduleBurst();
}

void SimKeyboardEvents::handBack(platform::Pid pid) {
  std::u16string rest;
  std::deque<PostedEvent> kept;
  // Drops the events of one pid, or of all when pid is 0, and joins their text in order. Only
  // key-down carriers count, so a waiting down and up pair both holding "ab" gives "ab" once.
  for (const auto& event : inFlight_) {
    if (pid != 0 && event.pid != pid)
      kept.push_back(event);
    else if (event.keyDown && event.code == platform::kKeyCodeCarrier)
      rest += event.unicode;
  }
  // The queue is settled before the handler runs, so anything the handler posts is not
  // overwritten.
  inFlight_ = std::move(kept);
  if (!rest.empty() && untypedHandler) untypedHandler(rest);
}

void SimKeyboardEvents::end() { handBack(0); }

std::u16string SimKeyboardEvents::typedUnits(platform::Pid pid) const {
  std::u16string units;
  for (const auto& event : posted)
    if (event.pid == pid && event.delivered && event.keyDown &&
        event.code == platform::kKeyCodeCarrier)
      units += event.unicode;
  return units;
}

std::string SimKeyboardEvents::typedText(platform::Pid pid) const {
  // All units are joined before conversion, so a surrogate pair split over two events still
  // becomes one character.
  const std::u16string units = typedUnits(pid);
  std::string text;
  icu::UnicodeString(units.data(), static_cast<int32_t>(units.size())).toUTF8String(text);
  return text;
}

}  // namespace sim
