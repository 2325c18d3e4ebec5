#include "AppDelegate.h"
#include "update/release.h"

namespace update {

platform::UpdateFormat updateFormat() {
  return platform::UpdateInstaller::shared().format().value_or(platform::UpdateFormat{});
}

std::optional<std::filesystem::path> forInstallByHand(const std::filesystem::path& asset) {
  if (!updateFormat().installableByHand) return std::nullopt;
  return asset;
}

}  // namespace update
