// Which bundles the desktop layer calls provisional, on a real tree of folders and links.
#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/CaseName.h"
#include "gtk/InstallLocations.h"

namespace {

namespace fs = std::filesystem;

// Checks how bundle paths are told apart as provisional or settled, whether they lie on a mounted
// volume, and which German phrase names a provisional place. The fixture builds a temporary tree
// with downloads, a link to them, package layouts and a system entry, then describes those folders
// in a Places value passed to each query about provisional bundles. The volume cases need no tree
// and work on fixed paths alone.
struct PlaceCase {
  const char* name;
  fs::path bundle;  // relative to the fixture's root unless absolute
  bool provisional;
};

// A home inside a temporary folder, as in a test session: the applications folder still wins.
class PlaceTree : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(g_dir_make_tmp("places-XXXXXX", nullptr));
    fs::create_directories(root_ / "home/Downloads");
    fs::create_directory_symlink(root_ / "home/Downloads", root_ / "home/via-link");
    // The link target is relative to the bin folder that holds the link: from root/usr/bin, ../lib
    // leads to root/usr/lib, so this command reaches its own bundle.
    installBundle("root/usr", "../lib/tastova/Tastova.app/Contents/MacOS/Tastova");
    // Same folder layout but no command, which shows that the layout alone does not make a bundle
    // count as installed.
    installBundle("unpacked/usr", "");
    installBundle("other/usr", "../../root/usr/lib/tastova/Tastova.app/Contents/MacOS/Tastova");
    // A download of a program whose package is installed: the system lists its entry.
    fs::create_directories(root_ / "home/Downloads/Packaged.app/Contents");
    std::ofstream(root_ / "home/Downloads/Packaged.app/Contents/Info.plist")
        << "<plist><dict><key>CFBundleIdentifier</key><string>org.example.Packaged</string>"
           "</dict></plist>";
    fs::create_directories(root_ / "share/applications");
    // The file name is the bundle identifier from the Info.plist above plus .desktop. The file is
    // empty, so the match can rest on nothing but its name.
    std::ofstream(root_ / "share/applications/org.example.Packaged.desktop") << "";
    // The applications folder lies below root_, which is itself listed as provisional, so the
    // result depends on applications taking precedence. The first system data folder does not
    // exist, so the search has to go on to the second to find the entry.
    places_ = {.applications = root_ / "home/Applications",
               .downloads = root_ / "home/Downloads",
               .provisional = {root_ / "home/Downloads", root_, "/media", "/run/media"},
               .systemData = {"/nonexistent", root_ / "share"},
               .volumes = {"/media", "/run/media", "/mnt"}};
  }
  // Removes the link via-link itself without following it.
  void TearDown() override { fs::remove_all(root_); }

  // A bundle where the package puts it, with its command linked to `command` (none if empty).
  void installBundle(const fs::path& prefix, const fs::path& command) {
    // An empty file stands for the program, since nothing here runs it; it gives the command link
    // something to resolve to.
    fs::path program = root_ / prefix / "lib/tastova/Tastova.app/Contents/MacOS/Tastova";
    fs::create_directories(program.parent_path());
    std::ofstream(program) << "";
    fs::create_directories(root_ / prefix / "bin");
    if (!command.empty()) fs::create_symlink(command, root_ / prefix / "bin/tastova");
  }

  fs::path root_;
  gtk::Places places_;
};

// The tree is built anew for every case, so no case sees changes made by another.
class Places : public PlaceTree, public testing::WithParamInterface<PlaceCase> {};

TEST_P(Places, TellProvisionalBundlesApart) {
  const fs::path& bundle = GetParam().bundle;
  // Relative cases hang below root_, so home/Programme/Tastova.app counts as temporary through
  // root_ alone, while /media and /opt paths are taken as they stand.
  EXPECT_EQ(gtk::isProvisionalIn(bundle.is_absolute() ? bundle : root_ / bundle, places_),
            GetParam().provisional);
}

// The path /mediathek begins with the letters of /media but is a different folder, so prefixes
// must match by whole path components. Most of these bundles are never created, so the answer has
// to come from the path even when its last parts do not exist.
INSTANTIATE_TEST_SUITE_P(
    Bundles, Places,
    testing::Values(
        PlaceCase{"Downloads", "home/Downloads/Tastova.app", true},
        PlaceCase{"DeepInDownloads", "home/Downloads/x/y/Tastova.app", true},
        PlaceCase{"DownloadsThroughALink", "home/via-link/Tastova.app", true},
        PlaceCase{"ApplicationsInsideTemporary", "home/Applications/Tastova.app", false},
        PlaceCase{"Temporary", "home/Programme/Tastova.app", true},
        PlaceCase{"RemovableMedia", "/media/u/STICK/Tastova.app", true},
        PlaceCase{"RunMedia", "/run/media/u/STICK/Tastova.app", true},
        PlaceCase{"MediaPrefixOnly", "/mediathek/Tastova.app", false},
        PlaceCase{"Elsewhere", "/opt/Tastova.app", false},
        PlaceCase{"InstalledByThePackage", "root/usr/lib/tastova/Tastova.app", false},
        PlaceCase{"LayoutWithoutCommand", "unpacked/usr/lib/tastova/Tastova.app", true},
        PlaceCase{"CommandOfAnotherCopy", "other/usr/lib/tastova/Tastova.app", true},
        PlaceCase{"DownloadWhileThePackageIsInstalled", "home/Downloads/Packaged.app", false}),
    test_common::CaseName{});

struct VolumeCase {
  const char* name;
  fs::path bundle;
  bool onVolume;
};

class Volumes : public testing::TestWithParam<VolumeCase> {};

// An update of a copy on a removable medium goes to the applications folder, not onto the stick.
TEST_P(Volumes, TellMountedMediaApart) {
  // Only the volumes are filled in; the other places stay at their defaults, so the answer rests
  // on this list.
  gtk::Places places;
  places.volumes = {"/media", "/run/media", "/mnt"};
  EXPECT_EQ(gtk::isOnVolumeIn(GetParam().bundle, places), GetParam().onVolume);
}

// In /home/u/mnt the name mnt appears further down the path, which must not count: a volume folder
// has to match from the root.
INSTANTIATE_TEST_SUITE_P(
    Bundles, Volumes,
    testing::Values(VolumeCase{"Media", "/media/u/STICK/Tastova.app", true},
                    VolumeCase{"RunMedia", "/run/media/u/STICK/Tastova.app", true},
                    VolumeCase{"Mnt", "/mnt/usb/Tastova.app", true},
                    VolumeCase{"MediaPrefixOnly", "/mediathek/Tastova.app", false},
                    VolumeCase{"MntNotFirst", "/home/u/mnt/Tastova.app", false},
                    VolumeCase{"Applications", "/home/u/Applications/Tastova.app", false}),
    test_common::CaseName{});

// The relocation offer names where the bundle was found.
TEST_F(PlaceTree, NamesWhereAProvisionalBundleRuns) {
  // The first two paths lie below both Downloads and root_, and the narrower Downloads name is
  // expected to win. The second reaches Downloads through the link and a folder x that does not
  // exist.
  const std::pair<fs::path, const char*> cases[] = {
      {root_ / "home/Downloads/Tastova.app", "aus dem Download-Ordner"},
      {root_ / "home/via-link/x/Tastova.app", "aus dem Download-Ordner"},
      {root_ / "home/Programme/Tastova.app", "aus einem temporären Ordner"},
      {"/media/u/STICK/Tastova.app", "von einem Wechseldatenträger"},
      {"/run/media/u/STICK/Tastova.app", "von einem Wechseldatenträger"},
  };
  for (const auto& [bundle, name] : cases)
    EXPECT_EQ(gtk::provisionalPlaceNameIn(bundle, places_), name) << bundle;
}

}  // namespace
