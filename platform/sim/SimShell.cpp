/*
 * Plays the user's and the system's side of the application shell without an event loop: calls go
 * straight to the delegate or the hot-key handler and return when those do. Alerts and login item
 * calls are recorded, and their answers and failures come from state set beforehand.
 */
#include "sim/SimShell.h"

#include <algorithm>
#include <utility>

namespace sim {
namespace {
// Carries no data of its own; press() only asks whether somebody still holds one.
struct SimHotKeyRef : platform::HotKeyRef {};
}  // namespace

void SimApplication::run() {
  if (delegate) delegate->applicationDidFinishLaunching();
}

bool SimApplication::reopen(bool hasVisibleWindows) {
  return delegate && delegate->applicationShouldHandleReopen(hasVisibleWindows);
}

void SimApplication::launchAgain(const std::vector<std::string>& arguments) {
  if (delegate) delegate->applicationDidReceiveArguments(arguments);
}

std::shared_ptr<platform::StatusItem> SimStatusBar::statusItem(double length) {
  auto item = std::make_shared<SimStatusItem>(length, itemsHaveButtons);
  items.push_back(item);
  return item;
}

long SimAlerts::runModal(const platform::Alert& alert) {
  shown.push_back(alert);
  // Runs before the queue is read, so an answer it adds can serve this very alert.
  if (whileShown) whileShown(alert);
  if (answers.empty()) return platform::kAlertFirstButtonReturn;
  const long answer = answers.front();
  answers.pop_front();
  return answer;
}

int SimHotKeys::installHandler(platform::HotKeyHandler value) {
  handler = std::move(value);
  return 0;
}

std::shared_ptr<platform::HotKeyRef> SimHotKeys::registerHotKey(std::uint32_t keyCode,
                                                                std::uint32_t modifiers,
                                                                platform::HotKeyID id,
                                                                std::uint32_t options) {
  if (registrationFails) return nullptr;
  registered.push_back({keyCode, modifiers, id, options});
  auto ref = std::make_shared<SimHotKeyRef>();
  // Held weakly, so a registration ends when the last outside reference is dropped.
  live_.push_back(ref);
  return ref;
}

std::optional<int> SimHotKeys::press() {
  // One living registration is enough; which combination it was made for is not considered.
  const bool held =
      std::any_of(live_.begin(), live_.end(), [](const auto& ref) { return !ref.expired(); });
  if (!held || !handler) return std::nullopt;
  return handler();
}

std::optional<platform::Error> SimLoginItem::registerItem() {
  calls.push_back("register");
  // Hands the error out once and leaves the status as it was; the attempt is already in calls.
  if (failNext) return std::exchange(failNext, std::nullopt);
  currentStatus = statusAfterRegister;
  return std::nullopt;
}

std::optional<platform::Error> SimLoginItem::unregisterItem() {
  calls.push_back("unregister");
  if (failNext) return std::exchange(failNext, std::nullopt);
  currentStatus = statusAfterUnregister;
  return std::nullopt;
}

}  // namespace sim
