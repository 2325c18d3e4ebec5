// The Linux update column on real files: minisign signatures made by the minisign tool with a
// key generated for this run, archives written with libarchive, the replacement script run by sh.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/CaseName.h"
#include "posix/Posix.h"
#include "support/Server.h"

namespace {

namespace fs = std::filesystem;
using platform::StageResult;

// Gives an empty string when the file cannot be opened, so a missing file shows up as a failed
// comparison rather than an exception.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A failed command is a fatal failure, but the assertion returns from this helper only; the
// caller's next statements still run.
void shell(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

struct Entry {
  std::string name;
  mode_t type = AE_IFREG;
  std::string content;  // a file's bytes, a link's target
  mode_t permissions = 0644;
};

std::string infoPlist(const std::string& identifier, const std::string& version) {
  return "<plist><dict><key>CFBundleIdentifier</key><string>" + identifier +
         "</string><key>CFBundleShortVersionString</key><string>" + version +
         "</string></dict></plist>";
}

// Folders come before what they hold, and the executable comes last: withoutExecutable() relies on
// that order. With the default arguments this is exactly the bundle that Stage::request() asks
// for.
std::vector<Entry> bundle(const std::string& root = "Tastova.app",
                          const std::string& identifier = "org.tastova.Tastova",
                          const std::string& version = "2.0") {
  return {{root + "/", AE_IFDIR, "", 0755},
          {root + "/Contents/", AE_IFDIR, "", 0755},
          {root + "/Contents/Info.plist", AE_IFREG, infoPlist(identifier, version)},
          {root + "/Contents/MacOS/", AE_IFDIR, "", 0755},
          {root + "/Contents/MacOS/Tastova", AE_IFREG, "#!/bin/sh\n", 0755}};
}

void writeArchive(const fs::path& path, const std::vector<Entry>& entries) {
  archive* out = archive_write_new();
  archive_write_add_filter_xz(out);
  archive_write_set_format_pax_restricted(out);
  ASSERT_EQ(archive_write_open_filename(out, path.c_str()), ARCHIVE_OK);
  for (const auto& item : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, item.name.c_str());
    archive_entry_set_perm(entry, item.permissions);
    // This value matches no file type of libarchive. The entry is written as a regular file with a
    // link target and neither size nor data, since the checks for AE_IFREG below look at item.type
    // and skip it.
    if (item.type == AE_IFREG + 1) {  // a hard link to the entry named in content
      archive_entry_set_filetype(entry, AE_IFREG);
      archive_entry_set_hardlink(entry, item.content.c_str());
    } else {
      archive_entry_set_filetype(entry, item.type);
      if (item.type == AE_IFLNK) archive_entry_set_symlink(entry, item.content.c_str());
      // The size belongs in the header, so it has to be set before the header is written and must
      // equal the number of bytes that follow.
      if (item.type == AE_IFREG) archive_entry_set_size(entry, item.content.size());
      if (item.type == AE_IFCHR) archive_entry_set_rdev(entry, makedev(1, 3));
    }
    ASSERT_EQ(archive_write_header(out, entry), ARCHIVE_OK) << item.name;
    if (item.type == AE_IFREG) archive_write_data(out, item.content.data(), item.content.size());
    archive_entry_free(entry);
  }
  // Closing finishes the xz stream and the file, so callers can sign or cut the archive as soon as
  // this function returns.
  archive_write_close(out);
  archive_write_free(out);
}

// A marker for Entry::type only. writeArchive() spells out the same sum, so the two have to change
// together.
constexpr mode_t kHardLink = AE_IFREG + 1;

// One key pair for the whole run, and a second one that signs nothing we trust.
class Keys : public ::testing::Test {
 public:
  // Googletest runs this once for each suite built on Keys, and TearDownTestSuite() removes the
  // folder again, so keys are shared by the tests within a suite. With -W the secret key has no
  // password, and neither this nor sign() stops to ask for one.
  static void SetUpTestSuite() {
    keys_ = new posix_test::Scratch;
    for (const char* name : {"ours", "other"})
      shell("minisign -G -W -p " + (keys_->path() / name).string() + ".pub -s " +
            (keys_->path() / name).string() + ".key > /dev/null");
  }
  static void TearDownTestSuite() { delete keys_; }

  // The first line of a minisign public key file is a comment; the second is the key itself, the
  // form that makeUpdateInstaller() is given.
  static std::string publicKey(const char* name = "ours") {
    std::istringstream lines(readFile(keys_->path() / (std::string(name) + ".pub")));
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    return line;
  }
  // Writes the signature beside the file as its name plus ".minisig", replacing an earlier one.
  // The "OtherKey" and "Legacy" cases depend on that, as they sign an archive that is already
  // signed. The -t text becomes the trusted comment.
  static void sign(const fs::path& file, const char* key = "ours", const char* flags = "") {
    shell(std::string("minisign -S ") + flags + " -s " + (keys_->path() / key).string() +
          ".key -m " + file.string() + " -x " + file.string() +
          ".minisig -t 'Tastova 2.0' > /dev/null");
  }

  static posix_test::Scratch* keys_;
};

posix_test::Scratch* Keys::keys_ = nullptr;

class Stage : public Keys {
 protected:
  Stage() { fs::create_directory(work_); }

  // The signature is optional: a case may reset it or leave a path whose file is gone. The asset
  // itself lies in the work folder, next to where the bundle is to be staged.
  platform::StageRequest request() const {
    return {.asset = asset_,
            .signature = fs::path(asset_.string() + ".minisig"),
            .work = work_,
            .staged = work_ / "Tastova.app",
            .identifier = "org.tastova.Tastova",
            .version = "2.0",
            .requirement = ""};
  }
  // Stages with our public key and a command runner that only notes that it was called and reports
  // success. Every test that goes through here thus also checks that staging runs no outside
  // program.
  StageResult stage(const platform::StageRequest& what) {
    bool ranTools = false;
    const StageResult result =
        posix::makeUpdateInstaller(publicKey())
            ->stage(what, [&ranTools](const std::string&, const std::vector<std::string>&) {
              ranTools = true;
              return 0;
            });
    EXPECT_FALSE(ranTools);
    return result;
  }

  // The order of these members matters: each path is built from the one before it, and all of them
  // exist before the constructor's body creates the work folder.
  posix_test::Scratch scratch_;
  fs::path work_ = scratch_.path() / "tastova-update";
  fs::path asset_ = work_ / "Tastova-2.0-linux-x86_64.tar.xz";
};

TEST_F(Stage, AVerifiedArchiveBecomesTheStagedBundle) {
  writeArchive(asset_, bundle());
  sign(asset_);
  ASSERT_EQ(stage(request()), StageResult::staged);
  EXPECT_EQ(readFile(work_ / "Tastova.app/Contents/Info.plist"),
            infoPlist("org.tastova.Tastova", "2.0"));
  // Only the owner's execute bit is compared; losing it while unpacking would leave a bundle that
  // cannot start.
  EXPECT_EQ(fs::status(work_ / "Tastova.app/Contents/MacOS/Tastova").permissions() &
                fs::perms::owner_exec,
            fs::perms::owner_exec);
}

// The spoiler runs after a good archive has been signed and may change the files or the request,
// so each case departs from a valid update in one respect.
struct SignatureCase {
  const char* name;
  std::function<void(const fs::path& asset, platform::StageRequest&)> spoil;
};

class Signature : public Stage, public ::testing::WithParamInterface<SignatureCase> {};

// Nothing is unpacked from an archive whose signature does not hold.
TEST_P(Signature, IsCheckedBeforeAnythingIsOpened) {
  writeArchive(asset_, bundle());
  sign(asset_);
  auto what = request();
  GetParam().spoil(asset_, what);
  EXPECT_EQ(stage(what), StageResult::notVerified);
  EXPECT_FALSE(fs::exists(work_ / "unpacked"));
  EXPECT_FALSE(fs::exists(work_ / "Tastova.app"));
}

// Counts lines from zero and ends each with a newline. An index past the last line changes no
// text. In a .minisig file, index 2 is the trusted comment, after the untrusted comment and the
// signature.
void replaceLine(const fs::path& file, int index, const std::string& line) {
  std::istringstream in(readFile(file));
  std::string text, current;
  for (int i = 0; std::getline(in, current); ++i) text += (i == index ? line : current) + "\n";
  writeFile(file, text);
}

INSTANTIATE_TEST_SUITE_P(
    Spoilt, Signature,
    ::testing::Values(
        SignatureCase{"Missing", [](const fs::path&, auto& what) { what.signature.reset(); }},
        SignatureCase{"NotDownloaded", [](const fs::path& asset,
                                          auto&) { fs::remove(asset.string() + ".minisig"); }},
        SignatureCase{"OtherKey", [](const fs::path& asset, auto&) { Keys::sign(asset, "other"); }},
        SignatureCase{"ArchiveChanged", [](const fs::path& asset,
                                           auto&) { std::ofstream(asset, std::ios::app) << "x"; }},
        SignatureCase{
            "ArchiveTruncated",
            [](const fs::path& asset, auto&) { fs::resize_file(asset, fs::file_size(asset) / 2); }},
        SignatureCase{"TrustedCommentChanged",
                      [](const fs::path& asset, auto&) {
                        // The archive's own signature still holds here. The trusted comment is
                        // covered by a second signature in the file, and that is what turning 2.0
                        // into 9.0 breaks.
                        replaceLine(asset.string() + ".minisig", 2, "trusted comment: Tastova 9.0");
                      }},
        SignatureCase{"Legacy",
                      [](const fs::path& asset, auto&) { Keys::sign(asset, "ours", "-l"); }},
        SignatureCase{"Garbage",
                      [](const fs::path& asset, auto&) {
                        writeFile(asset.string() + ".minisig", "untrusted comment: x\nRUQ=\n");
                      }}),
    test_common::CaseName{});

// An empty key gives no format at all, while a real one gives the suffixes by which the archive
// for this architecture and its signature are named.
TEST_F(Keys, WithoutAKeyNothingIsInstallable) {
  EXPECT_FALSE(posix::makeUpdateInstaller("")->format());
  const auto format = posix::makeUpdateInstaller(publicKey())->format();
  ASSERT_TRUE(format);
  EXPECT_EQ(format->assetSuffix, "-linux-" + std::string(TASTOVA_TEST_ARCHITECTURE) + ".tar.xz");
  EXPECT_EQ(format->signatureSuffix, ".minisig");
  EXPECT_FALSE(format->installableByHand);
}

// These entries are added after a complete, valid bundle, so the added ones alone account for the
// refusal.
struct ArchiveCase {
  const char* name;
  std::vector<Entry> entries;
  StageResult result;
};

// Stands for the absolute path of the test's own folder, outside the work folder.
const std::string kOutside = "/OUTSIDE";

class Archive : public Stage, public ::testing::WithParamInterface<ArchiveCase> {};

// Signed, yet refused: nothing lands outside the work folder and no bundle is staged.
TEST_P(Archive, IsUnpackedOnlyInsideTheWorkFolder) {
  auto entries = bundle();
  for (Entry entry : GetParam().entries) {
    // The cases are built before any scratch folder exists, so the real path goes in here:
    // "/OUTSIDE/escaped" becomes the scratch path plus "/escaped". Content is covered too because
    // it holds a link's target.
    for (std::string* text : {&entry.name, &entry.content})
      if (text->starts_with(kOutside)) text->replace(0, kOutside.size(), scratch_.path().string());
    entries.push_back(entry);
  }
  writeArchive(asset_, entries);
  sign(asset_);
  EXPECT_EQ(stage(request()), GetParam().result);
  EXPECT_FALSE(fs::exists(work_ / "Tastova.app"));
  // One step up from the work folder lands in the scratch folder, and one step up from a folder
  // within it lands in the work folder, so both places are checked for the stray file.
  EXPECT_FALSE(fs::exists(scratch_.path() / "escaped"));
  EXPECT_FALSE(fs::exists(work_ / "escaped"));
}

// A link that leads out is refused even when nothing is written through it, as in the two
// "OnlyALink" cases. From Tastova.app/Contents, "../../.." climbs past the app and the unpacking
// folder to the folder above.
INSTANTIATE_TEST_SUITE_P(
    Hostile, Archive,
    ::testing::Values(
        ArchiveCase{"ParentSteps", {{"../escaped", AE_IFREG, "x"}}, StageResult::notOpened},
        ArchiveCase{"ParentStepsInside",
                    {{"Tastova.app/../../escaped", AE_IFREG, "x"}},
                    StageResult::notOpened},
        ArchiveCase{
            "AbsoluteName", {{kOutside + "/escaped", AE_IFREG, "x"}}, StageResult::notOpened},
        ArchiveCase{
            "LinkToAbsolute",
            {{"Tastova.app/out", AE_IFLNK, kOutside}, {"Tastova.app/out/escaped", AE_IFREG, "x"}},
            StageResult::notOpened},
        ArchiveCase{"OnlyALinkOut",
                    {{"Tastova.app/Contents/etc", AE_IFLNK, "/etc"}},
                    StageResult::notOpened},
        ArchiveCase{"OnlyALinkUp",
                    {{"Tastova.app/Contents/up", AE_IFLNK, "../../.."}},
                    StageResult::notOpened},
        ArchiveCase{
            "LinkUpwards",
            {{"Tastova.app/up", AE_IFLNK, "../.."}, {"Tastova.app/up/escaped", AE_IFREG, "x"}},
            StageResult::notOpened},
        ArchiveCase{
            "HardLink", {{"Tastova.app/passwd", kHardLink, "/etc/passwd"}}, StageResult::notOpened},
        ArchiveCase{"Device", {{"Tastova.app/null", AE_IFCHR, ""}}, StageResult::notOpened},
        ArchiveCase{"Fifo", {{"Tastova.app/pipe", AE_IFIFO, ""}}, StageResult::notOpened}),
    test_common::CaseName{});

// Unlike in ArchiveCase, these entries are the whole archive.
struct BundleCase {
  const char* name;
  std::vector<Entry> entries;
};

class Bundle : public Stage, public ::testing::WithParamInterface<BundleCase> {};

// These archives are properly signed and open without trouble, so the result is notCopied: the
// refusal concerns what was unpacked, not the signature or the format.
TEST_P(Bundle, ThatIsNotOursIsNotStaged) {
  writeArchive(asset_, GetParam().entries);
  sign(asset_);
  EXPECT_EQ(stage(request()), StageResult::notCopied);
  EXPECT_FALSE(fs::exists(work_ / "Tastova.app"));
}

std::vector<Entry> withoutExecutable() {
  auto entries = bundle();
  entries.pop_back();
  return entries;
}

// Real.app has the right identifier, version and executable, and the link stays inside the
// archive. The case fails only because the app itself is a link instead of a folder.
std::vector<Entry> linkedBundle() {
  auto entries = bundle("Real.app");
  entries.push_back({"Tastova.app", AE_IFLNK, "Real.app"});
  return entries;
}

INSTANTIATE_TEST_SUITE_P(
    Unpacked, Bundle,
    ::testing::Values(BundleCase{"NoApp", bundle("Other.app")},
                      BundleCase{"OtherIdentifier", bundle("Tastova.app", "org.example.Other")},
                      BundleCase{"OtherVersion",
                                 bundle("Tastova.app", "org.tastova.Tastova", "1.9")},
                      BundleCase{"NoExecutable", withoutExecutable()},
                      BundleCase{"AppIsALink", linkedBundle()}),
    test_common::CaseName{});

TEST_F(Stage, ADamagedArchiveDoesNotOpen) {
  writeArchive(asset_, bundle());
  // Cutting comes before signing, so the signature matches the damaged bytes and the fault
  // surfaces on opening. "ArchiveTruncated" does it the other way round and gets notVerified.
  fs::resize_file(asset_, fs::file_size(asset_) - 40);
  sign(asset_);
  EXPECT_EQ(stage(request()), StageResult::notOpened);
  EXPECT_FALSE(fs::exists(work_ / "Tastova.app"));
}

}  // namespace
