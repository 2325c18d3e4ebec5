#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Processes.h"
#include "platform/Types.h"

namespace platform {

// What the failure dialog says of this format's asset and of installing it by hand.
struct UpdateWords {
  std::string notOpened;  // the asset could not be opened or unpacked
  std::string notCopied;  // it holds no bundle of ours
  std::string byHand;     // follows the reason why the running bundle cannot be replaced
};

// What a release must carry for this platform to install it.
struct UpdateFormat {
  // The installable asset is the first whose name ends with this (".dmg").
  std::string assetSuffix;
  // The detached signature is the asset named like the installable one plus this suffix;
  // nothing when the platform checks the bundle's own signature instead.
  std::optional<std::string> signatureSuffix;
  // True when an update that cannot be written over the installed bundle can still be installed
  // by hand from the downloaded asset; false leaves such installations to whoever made them.
  bool installableByHand = true;
  UpdateWords words;
};

// What the new bundle must prove before it is staged.
struct StageRequest {
  std::filesystem::path asset;                     // the download, inside the work folder
  std::optional<std::filesystem::path> signature;  // its downloaded signature, if any
  std::filesystem::path work;                      // private, fresh, this attempt's alone
  std::filesystem::path staged;                    // where the verified bundle is to lie
  std::string identifier;                          // the bundle identifier it must have
  std::string version;                             // the version it must report
  std::string requirement;                         // the designated requirement, for code signing
};

enum class StageResult {
  staged,
  notOpened,    // the asset could not be opened or unpacked
  notCopied,    // it holds no bundle of ours to copy out
  notVerified,  // its signature does not hold
};

// Runs a system tool to its end and returns its status (-1: not started), logging failures.
using ToolRunner =
    std::function<int(const std::string& path, const std::vector<std::string>& arguments)>;

// How this platform turns a release into the installed application.
class UpdateInstaller {
 public:
  virtual ~UpdateInstaller() = default;
  // Nothing when this build installs no updates at all.
  virtual std::optional<UpdateFormat> format() const = 0;
  // Off the main thread: verifies the download and stages the bundle at `request.staged`.
  // Nothing of the download is opened before its signature holds, where it has one.
  virtual StageResult stage(const StageRequest& request, const ToolRunner& run) = 0;
  // The process that waits for `pid` to end, puts `staged` in place of `destination` (keeping
  // the old bundle until that has succeeded), starts the bundle found there and removes `work`.
  virtual TaskDescription replacement(Pid pid, const std::filesystem::path& destination,
                                      const std::filesystem::path& staged,
                                      const std::filesystem::path& work) const = 0;

  static UpdateInstaller& shared();
};

}  // namespace platform
