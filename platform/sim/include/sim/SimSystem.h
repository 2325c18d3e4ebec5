#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/Bundle.h"
#include "platform/FileManager.h"
#include "platform/InstallLocations.h"
#include "platform/Processes.h"
#include "platform/SystemLog.h"
#include "platform/URLSession.h"

namespace sim {

class SimBundle : public platform::Bundle {
 public:
  std::string bundlePath() const override { return path; }
  std::optional<std::string> bundleIdentifier() const override { return identifier; }
  std::string resourcePath() const override { return path + "/Contents/Resources"; }
  nlohmann::json infoDictionary() const override { return info; }
  std::string path = "/Applications/Tastova.app";
  std::optional<std::string> identifier = "org.tastova.Tastova";
  nlohmann::json info = {{"CFBundleShortVersionString", "1.0"}};
};

class SimProcessInfo : public platform::ProcessInfo {
 public:
  std::vector<std::string> arguments() const override { return args; }
  platform::Pid processIdentifier() const override { return pid; }
  std::string operatingSystemName() const override { return "macOS"; }
  std::vector<std::string> args = {"/Applications/Tastova.app/Contents/MacOS/Tastova"};
  platform::Pid pid = 4242;
};

class SimUserDefaults : public platform::UserDefaults {
 public:
  std::optional<std::string> stringForKey(const std::string& key) override;
  void setString(const std::string& key, const std::string& value) override { values[key] = value; }
  std::map<std::string, std::string> values;
};

// An in-memory tree of paths with failures a test can arrange.
class SimFileManager : public platform::FileManager {
 public:
  bool fileExists(const Path& path) override;
  bool isWritableFile(const Path& path) override;
  std::optional<platform::Error> trashItem(const Path& path) override;
  std::optional<platform::Error> copyItem(const Path& from, const Path& to) override;
  std::optional<platform::Error> moveItem(const Path& from, const Path& to) override;
  std::optional<platform::Error> removeItem(const Path& path) override;
  std::optional<platform::Error> createDirectory(const Path& path, bool withIntermediates) override;
  Path temporaryDirectory() override { return temporary; }
  Path applicationSupportDirectory() override { return support; }
  std::optional<platform::FileContents> contentsAtPath(const Path& path,
                                                       std::size_t maxBytes) override;

  // Control side. Paths present (files and folders alike); subtrees move with their roots.
  std::set<Path> paths;
  std::set<Path> unwritableFolders;
  std::vector<Path> trashed;
  // Operation name ("trash", "copy", "move", "remove", "createDirectory") → error to return once.
  std::map<std::string, platform::Error> failNext;
  std::vector<std::string> log;  // "copy /a -> /b", in order
  Path temporary = "/tmp/sim-user";
  Path support = "/home/sim/.config/tastova";
  // Contents of readable files, by path; reading one holding more than asked is refused.
  std::map<Path, std::string> contents;
  // What lies at these paths is refused as it stands: no regular file, or unreadable.
  std::map<Path, platform::FileContents> refused;

 private:
  std::optional<platform::Error> takeFailure(const std::string& operation);
  void copySubtree(const Path& from, const Path& to);
  void eraseSubtree(const Path& root);
  mutable std::mutex mutex_;
};

// The other desktop's places: /Applications, and disk images, translocated copies and the
// Downloads folder as the provisional ones.
class SimInstallLocations : public platform::InstallLocations {
 public:
  Path applicationDestination() override { return "/Applications/Tastova.app"; }
  bool isProvisional(const Path& bundle) override;
  bool isOnVolume(const Path& bundle) override;
  std::string provisionalPlaceName(const Path&) override {
    return "aus der DMG bzw. dem Download-Ordner";
  }
  std::string applicationsFolderName() override { return "Programme"; }
  std::optional<platform::Error> announce(const Path& bundle) override;

  std::vector<Path> announced;
  std::optional<platform::Error> failNextAnnouncement;
};

// Child processes whose outcome a test decides.
class SimProcesses : public platform::Processes {
 public:
  struct Outcome {
    std::optional<platform::Error> launchError;
    std::string standardError;
    int status = 0;
  };
  std::unique_ptr<platform::ChildProcess> makeTask(
      const platform::TaskDescription& description) override;

  // Decides each task's outcome; unset: every task starts and exits with 0.
  std::function<Outcome(const platform::TaskDescription&)> behaviour;
  std::vector<platform::TaskDescription> launched() const;

 private:
  friend class SimChildProcess;
  mutable std::mutex mutex_;
  std::vector<platform::TaskDescription> launched_;
};

// Requests wait until a test answers them; answers run the completion on the calling thread.
class SimURLSession : public platform::URLSession {
 public:
  void dataTask(const platform::URLRequest& request, platform::DataCompletion completion) override;
  void downloadTask(const std::string& url, platform::DownloadCompletion completion) override;

  struct DataRequest {
    platform::URLRequest request;
    platform::DataCompletion completion;
  };
  struct DownloadRequest {
    std::string url;
    platform::DownloadCompletion completion;
  };
  std::vector<DataRequest> dataRequests;
  std::vector<DownloadRequest> downloadRequests;
};

class SimSystemLog : public platform::SystemLog {
 public:
  void log(const std::string& line) override;
  std::vector<std::string> lines() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace sim
