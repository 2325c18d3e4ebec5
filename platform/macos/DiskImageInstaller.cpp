#include "macos/DiskImageInstaller.h"

#include <string_view>

namespace macos {
namespace {

constexpr const char* kHdiutil = "/usr/bin/hdiutil";

// Waits for the application to end, swaps the bundles keeping a backup until the copy has
// succeeded, relaunches and removes the work folder. Five lines, no final line feed.
constexpr std::string_view kReplacementScript =
    "while kill -0 \"$1\" 2>/dev/null; do sleep 0.2; done\n"
    "rm -rf \"$2.alt\"; [ -e \"$2\" ] && mv \"$2\" \"$2.alt\"\n"
    "if /usr/bin/ditto \"$3\" \"$2\"; then rm -rf \"$2.alt\"; else rm -rf \"$2\"; "
    "[ -e \"$2.alt\" ] && mv \"$2.alt\" \"$2\"; fi\n"
    "/usr/bin/open \"$2\"\n"
    "rm -rf \"$4\"";

class DiskImageInstaller : public platform::UpdateInstaller {
 public:
  std::optional<platform::UpdateFormat> format() const override {
    return platform::UpdateFormat{
        .assetSuffix = ".dmg",
        .signatureSuffix = std::nullopt,
        .installableByHand = true,
        .words = {.notOpened = "Die DMG ließ sich nicht öffnen.",
                  .notCopied = "Die App ließ sich nicht aus der DMG kopieren.",
                  .byHand = "Bitte die neue Version aus der DMG nach „Programme“ ziehen."}};
  }

  // The image is attached at a mount point of its own, the app copied out, the image detached
  // whatever the copy did, and the copy's signature checked once it no longer lies on the image.
  platform::StageResult stage(const platform::StageRequest& request,
                              const platform::ToolRunner& run) override {
    const std::filesystem::path mountPoint = request.work / "dmg";
    if (run(kHdiutil, {"attach", request.asset.string(), "-nobrowse", "-readonly", "-noautoopen",
                       "-mountpoint", mountPoint.string()}) != 0)
      return platform::StageResult::notOpened;
    const int copied =
        run("/usr/bin/ditto", {(mountPoint / "Tastova.app").string(), request.staged.string()});
    run(kHdiutil, {"detach", mountPoint.string(), "-quiet", "-force"});
    if (copied != 0) return platform::StageResult::notCopied;
    if (run("/usr/bin/codesign", {"--verify", "--deep", "--strict", "-R=" + request.requirement,
                                  request.staged.string()}) != 0)
      return platform::StageResult::notVerified;
    return platform::StageResult::staged;
  }

  platform::TaskDescription replacement(platform::Pid pid, const std::filesystem::path& destination,
                                        const std::filesystem::path& staged,
                                        const std::filesystem::path& work) const override {
    return {.executable = "/bin/sh",
            .arguments = {"-c", std::string(kReplacementScript), "sh", std::to_string(pid),
                          destination.string(), staged.string(), work.string()}};
  }
};

}  // namespace

std::shared_ptr<platform::UpdateInstaller> makeDiskImageInstaller() {
  return std::make_shared<DiskImageInstaller>();
}

}  // namespace macos
