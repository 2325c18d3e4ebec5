// Any bytes as the own entries file: the script must stay well formed, hand over every value
// that is JSON within the depth bound as it stands, and nothing deeper than the bound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "AppDelegate.h"
#include "sim/Sim.h"

namespace {

constexpr std::string_view kPrefix = "window.tasOwnEntries = ";
// Containers the entries may nest, the list of entries itself included.
constexpr int kDepthHandedOver = 9;

int depthOf(const nlohmann::json& value) {
  if (!value.is_structured()) return 0;
  int deepest = 0;
  for (const auto& inner : value) deepest = std::max(deepest, depthOf(inner));
  return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  sim::Sim sim;
  const auto file = sim.fileManager->applicationSupportDirectory() / "entries.json";
  sim.fileManager->contents[file] = text;

  const std::string script = AppDelegate::ownEntriesScript();
  if (!script.starts_with(kPrefix) || !script.ends_with(";")) std::abort();
  const auto handed = nlohmann::json::parse(
      std::string_view(script).substr(kPrefix.size(), script.size() - kPrefix.size() - 1), nullptr,
      false);
  if (!handed.is_object() || handed["file"] != file.string()) std::abort();
  if (handed.contains("entries") == handed.contains("error")) std::abort();
  if (handed.contains("error")) {
    const auto& error = handed["error"];
    if (!error["line"].is_number_unsigned() || error["line"] < 1 || error["column"] < 1)
      std::abort();
    return 0;
  }
  if (depthOf(handed["entries"]) > kDepthHandedOver) std::abort();
  // Text the parser takes as it stands, within the bound, arrives unchanged; as any
  // serialized JSON, numbers beyond a double's range arrive as null.
  const auto given = nlohmann::json::parse(text, nullptr, false);
  if (!given.is_discarded() && depthOf(given) <= kDepthHandedOver &&
      (handed["entries"] != nlohmann::json::parse(given.dump()) || handed.contains("replaced")))
    std::abort();
  return 0;
}
