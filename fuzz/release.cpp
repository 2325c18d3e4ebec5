// Any feed reply as a release record, evaluated against any installed version. The first line
// of the input is the installed version, the rest the record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "AppDelegate.h"
#include "sim/Sim.h"
#include "update/release.h"

namespace {

using nlohmann::json;

constexpr std::string_view kEllipsis = " …";

std::string stringOr(const json& object, const char* key) {
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

std::int32_t clusterCount(const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> clusters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) std::abort();
  clusters->setText(text);
  std::int32_t count = 0;
  for (clusters->first(); clusters->next() != icu::BreakIterator::DONE;) ++count;
  return count;
}

bool isBlank(UChar32 c) {
  return u_charType(c) == U_SPACE_SEPARATOR || (c >= 0x09 && c <= 0x0D) || c == 0x85 ||
         c == 0x2028 || c == 0x2029;
}

// Shown notes: no bold markers and no blank at the start; either whole (no blank at the end
// either, at most 600 user-perceived characters) or cut to exactly 600 followed by " …".
void checkNotes(const std::string& notes) {
  const auto text = icu::UnicodeString::fromUTF8(notes);
  if (text.isEmpty() || notes.find("**") != std::string::npos || isBlank(text.char32At(0)))
    std::abort();
  const bool whole = clusterCount(text) <= 600 && !isBlank(text.char32At(text.length() - 1));
  const bool cut = notes.ends_with(kEllipsis) &&
                   clusterCount(icu::UnicodeString::fromUTF8(
                       std::string_view(notes).substr(0, notes.size() - kEllipsis.size()))) == 600;
  if (!whole && !cut) std::abort();
}

// The first asset whose name ends in ".dmg".
const json* diskImage(const json& record) {
  const json& assets = record["assets"];
  auto found = std::find_if(assets.begin(), assets.end(),
                            [](const json& a) { return stringOr(a, "name").ends_with(".dmg"); });
  return found == assets.end() ? nullptr : &*found;
}

void checkOffer(sim::Sim& sim, const std::shared_ptr<AppDelegate>& delegate, const json& record,
                const std::string& installed) {
  std::string version = record["tag_name"].get<std::string>();
  if (version.starts_with('v')) version.erase(0, 1);
  const platform::Alert& offer = sim.alerts->shown.at(0);
  if (offer.messageText != "Tastova " + version + " ist da" ||
      !AppDelegate::isNewer(version, installed) || AppDelegate::isNewer(installed, version) ||
      delegate->offeredUpdate != version)
    std::abort();

  const std::string installedLine = "Installiert ist Version " + installed + ".";
  if (!offer.informativeText.starts_with(installedLine)) std::abort();
  if (offer.informativeText.size() > installedLine.size()) {
    const std::string rest = offer.informativeText.substr(installedLine.size());
    if (!rest.starts_with("\n\n")) std::abort();
    checkNotes(rest.substr(2));
  }

  // Accepted: the download is the first disk image's address, and it parses as a URL.
  const json* image = diskImage(record);
  if (!image || sim.urlSession->downloadRequests.size() != 1 ||
      sim.urlSession->downloadRequests[0].url != stringOr(*image, "browser_download_url") ||
      !update::parsesAsURL(sim.urlSession->downloadRequests[0].url))
    std::abort();

  // An automatic check of the same release stays silent after the offer.
  sim.alerts->shown.clear();
  delegate->handleRelease(record, false);
  if (!sim.alerts->shown.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto newline = input.find('\n');
  if (newline == std::string_view::npos) return 0;
  const std::string installed(input.substr(0, newline));
  const auto record = json::parse(input.substr(newline + 1), nullptr, false);
  if (record.is_discarded()) return 0;

  sim::Sim sim;
  sim.bundle->info = {{"CFBundleShortVersionString", installed}};
  auto delegate = AppDelegate::create();
  delegate->buildStatusItem();
  sim.alerts->answerNextAlert(platform::kAlertFirstButtonReturn);
  delegate->handleRelease(record, true);

  // A manual check always answers with exactly one alert.
  if (sim.alerts->shown.size() != 1) std::abort();
  if (sim.alerts->shown[0].buttons.size() == 3) {
    checkOffer(sim, delegate, record, installed);
  } else if (delegate->offeredUpdate || !sim.urlSession->downloadRequests.empty()) {
    std::abort();
  }
  return 0;
}
