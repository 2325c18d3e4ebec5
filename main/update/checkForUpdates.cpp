#include "AppDelegate.h"

namespace {

constexpr double kFeedTimeout = 20;

// Any reply's body counts, whatever its status; only a JSON object is a record.
std::optional<nlohmann::json> decodeRecord(const std::optional<std::string>& data) {
  if (!data) return std::nullopt;
  nlohmann::json value = nlohmann::json::parse(*data, nullptr, false);
  if (!value.is_object()) return std::nullopt;
  return value;
}

}  // namespace

void AppDelegate::checkForUpdates(bool manual) {
  if (updating) return;
  platform::URLRequest request{
      .url = releasesAPI(),
      .headers = {{"Accept", "application/vnd.github+json"},
                  {"User-Agent",
                   "Tastova-" + platform::ProcessInfo::processInfo().operatingSystemName()}},
      .timeoutSeconds = kFeedTimeout};
  // The completion runs on the session's thread: it decodes, then hands over by value.
  platform::URLSession::shared().dataTask(
      request, [self = shared_from_this(), manual](std::optional<std::string> data, auto&&...) {
        platform::MainQueue::main().async(
            [self, manual, record = decodeRecord(data)] { self->handleRelease(record, manual); });
      });
}
