// Autostart and launcher entries start their executable whatever characters the path holds:
// launched the way a session starts it (GLib's desktop app info), a script at that path records its
// name.
#include <gio/gdesktopappinfo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gtk/DesktopEntry.h"

namespace {

namespace fs = std::filesystem;

gtk::DesktopApp appAt(const std::string& executable) {
  return {.name = "Tastova", .comment = "", .icon = "tastova", .executable = executable};
}

class DesktopEntry : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { folder_ = fs::path(g_dir_make_tmp("entry-XXXXXX", nullptr)); }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_P(DesktopEntry, StartsTheExecutableAtExactlyThatPath) {
  fs::path app = folder_ / GetParam() / "Contents" / "MacOS" / "Tastova";
  fs::create_directories(app.parent_path());
  fs::path record = folder_ / "started";
  // Renamed into place once written: the record exists only with its whole content.
  std::ofstream(app) << "#!/bin/sh\nprintf '%s' \"$0\" > '" << record.string() << ".part' && mv '"
                     << record.string() << ".part' '" << record.string() << "'\n";
  fs::permissions(app, fs::perms::owner_all);

  // The launcher entry's TryExec must find the same program, or the desktop hides it.
  for (auto* entryOf : {gtk::autostartEntry, gtk::launcherEntry}) {
    fs::remove(record);
    std::string entry = entryOf(appAt(app.string()));
    GKeyFile* file = g_key_file_new();
    ASSERT_TRUE(
        g_key_file_load_from_data(file, entry.data(), entry.size(), G_KEY_FILE_NONE, nullptr));
    GDesktopAppInfo* info = g_desktop_app_info_new_from_keyfile(file);
    ASSERT_NE(info, nullptr) << entry;
    GError* error = nullptr;
    ASSERT_TRUE(g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &error))
        << (error ? error->message : "") << "\n"
        << entry;
    g_object_unref(info);
    g_key_file_free(file);

    gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
    while (!fs::exists(record) && g_get_monotonic_time() < deadline) g_usleep(10000);
    std::ifstream in(record);
    std::string started((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(started, app.string()) << entry;
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, DesktopEntry,
                         testing::Values("Tastova.app", "My Apps/Tastova.app",
                                         "quote\"d/Tastova.app", "it's/Tastova.app",
                                         "back\\slash/Tastova.app", "$HOME and `id`/Tastova.app",
                                         "a;b&c|d<e>f/Tastova.app",
                                         "~tilde*star?#(paren)/Tastova.app", "Grüße/Tastova.app"));

// GLib takes the program path before expanding field codes, so it cannot start a path with a
// percent sign at all; the entry still writes it as the format defines, doubled.
TEST(DesktopEntryText, DoublesAPercentSign) {
  std::string entry = gtk::autostartEntry(appAt("/opt/100% sure/Tastova"));
  EXPECT_NE(entry.find("\nExec=\"/opt/100%% sure/Tastova\"\n"), std::string::npos) << entry;
}

// A session shows the entry with its comment and icon; line breaks and backslashes survive.
TEST(DesktopEntryText, CarriesCommentAndIcon) {
  std::string comment = "Tippt Zeichen\nin C:\\Programme";
  gtk::DesktopApp app = appAt("/opt/Tastova");
  app.comment = comment;
  std::string entry = gtk::autostartEntry(app);
  GKeyFile* file = g_key_file_new();
  ASSERT_TRUE(
      g_key_file_load_from_data(file, entry.data(), entry.size(), G_KEY_FILE_NONE, nullptr));
  gchar* readComment = g_key_file_get_string(file, "Desktop Entry", "Comment", nullptr);
  gchar* readIcon = g_key_file_get_string(file, "Desktop Entry", "Icon", nullptr);
  EXPECT_STREQ(readComment, comment.c_str()) << entry;
  EXPECT_STREQ(readIcon, "tastova") << entry;
  g_free(readComment);
  g_free(readIcon);
  g_key_file_free(file);
}

}  // namespace
