/*
 * Offers, checks and applies signed updates. stage() verifies the archive's signature before
 * unpacking it, checks that the bundle inside is the one offered and renames it to the staged
 * path. replacement() runs nothing itself: it describes a shell command that waits for the
 * application to end and swaps the staged bundle in.
 */
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string_view>

#include "ArchiveExtraction.h"
#include "InfoPlist.h"
#include "Minisign.h"
#include "posix/Posix.h"

namespace posix {
namespace {

namespace fs = std::filesystem;
using platform::StageResult;

// Waits for the application to end, copies the new bundle beside the old one, swaps them by
// two renames in the same folder, puts the old one back when any step failed, starts whichever
// bundle is in place, detached from this session, and removes the work folder.
constexpr std::string_view kReplacementScript =
    "while kill -0 \"$1\" 2>/dev/null; do sleep 0.2; done\n"
    "rm -rf \"$2.alt\" \"$2.new\"\n"
    "if cp -a \"$3\" \"$2.new\"; then { [ ! -e \"$2\" ] || mv \"$2\" \"$2.alt\"; } && "
    "mv \"$2.new\" \"$2\" && rm -rf \"$2.alt\"; fi\n"
    "rm -rf \"$2.new\"; [ ! -e \"$2\" ] && [ -e \"$2.alt\" ] && mv \"$2.alt\" \"$2\"\n"
    "setsid -f \"$2/Contents/MacOS/Tastova\" </dev/null\n"
    "rm -rf \"$4\"";

std::string infoPlistText(const fs::path& bundle) {
  std::ifstream in(bundle / "Contents/Info.plist", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// lstat does not follow a link at the end of the path, so a symlink to a folder is refused, as is
// a path that cannot be examined.
bool isRealFolder(const fs::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Our identifier, the offered version and an executable where the relaunch will look for it.
bool isOurBundle(const fs::path& bundle, const platform::StageRequest& request) {
  // A link in the middle of a path would be followed, so the bundle and its Contents are checked
  // one by one before the plist is read.
  if (!isRealFolder(bundle) || !isRealFolder(bundle / "Contents")) return false;
  const nlohmann::json info = parseInfoPlist(infoPlistText(bundle));
  struct stat executable {};
  // The signature alone does not tell which version was signed: an archive whose plist says 1.3 is
  // refused when 1.4 was offered.
  return info.value("CFBundleIdentifier", "") == request.identifier &&
         info.value("CFBundleShortVersionString", "") == request.version &&
         lstat((bundle / "Contents/MacOS/Tastova").c_str(), &executable) == 0 &&
         S_ISREG(executable.st_mode) && (executable.st_mode & S_IXUSR);
}

class ArchiveUpdateInstaller : public platform::UpdateInstaller {
 public:
  explicit ArchiveUpdateInstaller(std::string publicKey) : publicKey_(std::move(publicKey)) {}

  std::optional<platform::UpdateFormat> format() const override {
    if (publicKey_.empty()) return std::nullopt;
    return platform::UpdateFormat{
        .assetSuffix = "-linux-" TASTOVA_ARCHITECTURE ".tar.xz",
        .signatureSuffix = ".minisig",
        .installableByHand = false,
        .words = {.notOpened = "Das Update-Archiv ließ sich nicht entpacken.",
                  .notCopied = "Das Update-Archiv enthält keine passende App.",
                  .byHand = "Bitte die neue Version über die Paketverwaltung oder von Hand "
                            "nach „~/Applications“ installieren."}};
  }

  StageResult stage(const platform::StageRequest& request, const platform::ToolRunner&) override {
    // A missing signature counts the same as one that does not match.
    if (!request.signature || !verifiesMinisign(request.asset, *request.signature, publicKey_))
      return StageResult::notVerified;
    const fs::path unpacked = request.work / "unpacked";
    // mkdir fails on an existing folder, so leftovers of an earlier attempt cannot mix with the
    // new files; they end the attempt as notOpened.
    if (mkdir(unpacked.c_str(), 0700) != 0 || !extractArchive(request.asset, unpacked))
      return StageResult::notOpened;
    const fs::path bundle = unpacked / "Tastova.app";
    std::error_code code;
    if (!isOurBundle(bundle, request)) return StageResult::notCopied;
    // A rename works only within one file system, so the staged path must share it with the work
    // folder; otherwise the error becomes notCopied.
    fs::rename(bundle, request.staged, code);
    return code ? StageResult::notCopied : StageResult::staged;
  }

  platform::TaskDescription replacement(platform::Pid pid, const fs::path& destination,
                                        const fs::path& staged,
                                        const fs::path& work) const override {
    // The argument "sh" fills $0, so a pid of 4242 arrives as $1, the destination as $2, the
    // staged bundle as $3 and the work folder as $4. As arguments, paths with spaces or quotes are
    // not parsed as shell code.
    return {.executable = "/bin/sh",
            .arguments = {"-c", std::string(kReplacementScript), "sh", std::to_string(pid),
                          destination.string(), staged.string(), work.string()}};
  }

 private:
  std::string publicKey_;
};

}  // namespace

std::shared_ptr<platform::UpdateInstaller> makeUpdateInstaller(std::string publicKey) {
  return std::make_shared<ArchiveUpdateInstaller>(std::move(publicKey));
}

}  // namespace posix
