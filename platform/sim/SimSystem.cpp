/*
 * Stands in for the system services below the user interface: settings, files, install places,
 * child processes, downloads and the log. The file manager works on a set of paths; each changing
 * operation takes the lock, logs itself, gives out an arranged failure if there is one, checks its
 * conditions and only then touches the set. Child processes take their outcome from a callback at
 * launch, and URL requests are merely stored with their completions for a test to answer.
 */
#include "sim/SimSystem.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace sim {
namespace {

// Compares whole path components, so "/a/bc" is not within "/a/b", and a path is within itself. A
// root ending in a slash has an empty last component and so does not hold "/a/b" when written
// "/a/".
bool isWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
  auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

}  // namespace

std::optional<std::string> SimUserDefaults::stringForKey(const std::string& key) {
  auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

// Removes the arranged error as it returns it, so the next call of the same operation goes
// through. The caller must already hold mutex_, which cannot be locked twice by one thread; the
// same goes for the two subtree helpers.
std::optional<platform::Error> SimFileManager::takeFailure(const std::string& operation) {
  auto found = failNext.find(operation);
  if (found == failNext.end()) return std::nullopt;
  platform::Error error = found->second;
  failNext.erase(found);
  return error;
}

void SimFileManager::copySubtree(const Path& from, const Path& to) {
  // Copies are gathered first because inserting during the walk could put new paths ahead of the
  // iterator and have them copied again. With from "/a" and to "/c", "/a/x/y" becomes "/c/x/y".
  std::vector<Path> copies;
  // The root itself maps to `to`: "to/." would normalise to "to/", a different path.
  for (const auto& path : paths)
    if (isWithin(path, from))
      copies.push_back(path == from ? to : to / path.lexically_relative(from));
  for (auto& copy : copies) paths.insert(copy.lexically_normal());
}

void SimFileManager::eraseSubtree(const Path& root) {
  std::erase_if(paths, [&](const Path& path) { return isWithin(path, root); });
}

bool SimFileManager::fileExists(const Path& path) {
  std::lock_guard lock(mutex_);
  return paths.count(path) > 0;
}

std::optional<platform::FileContents> SimFileManager::contentsAtPath(const Path& path,
                                                                     std::size_t maxBytes) {
  std::lock_guard lock(mutex_);
  // A refusal comes before the contents, so it holds even for a path that has both.
  if (auto refusal = refused.find(path); refusal != refused.end()) return refusal->second;
  auto found = contents.find(path);
  if (found == contents.end()) return std::nullopt;
  platform::FileContents read;
  // Exactly maxBytes is still read: with a limit of 4, "abcd" comes back and "abcde" is refused
  // without any bytes.
  if (found->second.size() > maxBytes)
    read.refusal = platform::FileContents::Refusal::tooLarge;
  else
    read.bytes = found->second;
  return read;
}

bool SimFileManager::isWritableFile(const Path& path) {
  std::lock_guard lock(mutex_);
  return paths.count(path) > 0 && unwritableFolders.count(path) == 0;
}

std::optional<platform::Error> SimFileManager::trashItem(const Path& path) {
  std::lock_guard lock(mutex_);
  // Logged before anything can fail, so the log lists attempts, not successes.
  log.push_back("trash " + path.string());
  if (auto failure = takeFailure("trash")) return failure;
  if (!paths.count(path)) return platform::Error{"“" + path.filename().string() + "” not found."};
  eraseSubtree(path);
  trashed.push_back(path);
  return std::nullopt;
}

std::optional<platform::Error> SimFileManager::copyItem(const Path& from, const Path& to) {
  std::lock_guard lock(mutex_);
  log.push_back("copy " + from.string() + " -> " + to.string());
  if (auto failure = takeFailure("copy")) return failure;
  // An existing destination is an error, never overwritten or merged into.
  if (!paths.count(from) || paths.count(to) || unwritableFolders.count(to.parent_path()))
    return platform::Error{"“" + from.filename().string() + "” could not be copied."};
  copySubtree(from, to);
  return std::nullopt;
}

std::optional<platform::Error> SimFileManager::moveItem(const Path& from, const Path& to) {
  std::lock_guard lock(mutex_);
  log.push_back("move " + from.string() + " -> " + to.string());
  if (auto failure = takeFailure("move")) return failure;
  // Unlike a copy, a move asks that the destination's parent be present in the tree.
  if (!paths.count(from) || paths.count(to) || !paths.count(to.parent_path()))
    return platform::Error{"“" + from.filename().string() + "” could not be moved."};
  copySubtree(from, to);
  // Must follow the copy, which reads the old paths to work out the new ones.
  eraseSubtree(from);
  return std::nullopt;
}

std::optional<platform::Error> SimFileManager::removeItem(const Path& path) {
  std::lock_guard lock(mutex_);
  log.push_back("remove " + path.string());
  if (auto failure = takeFailure("remove")) return failure;
  if (!paths.count(path)) return platform::Error{"“" + path.filename().string() + "” not found."};
  eraseSubtree(path);
  return std::nullopt;
}

std::optional<platform::Error> SimFileManager::createDirectory(const Path& path,
                                                               bool withIntermediates) {
  std::lock_guard lock(mutex_);
  log.push_back("createDirectory " + path.string());
  if (auto failure = takeFailure("createDirectory")) return failure;
  // Without intermediates the parent must exist and the folder must not; with them, an existing
  // folder counts as success.
  if (!withIntermediates && (!paths.count(path.parent_path()) || paths.count(path)))
    return platform::Error{"The folder “" + path.filename().string() + "” could not be made."};
  // Adds every prefix of the path: "/a/b" puts in "/", "/a" and "/a/b". Prefixes already present
  // stay as they are, since the set ignores duplicates.
  for (Path partial; const auto& part : path) {
    partial /= part;
    paths.insert(partial);
  }
  return std::nullopt;
}

// Case matters, as it does on the path text.
bool SimInstallLocations::isOnVolume(const Path& bundle) {
  const std::string path = bundle.string();
  // The volume prefix counts only at the start of the path, the translocation folder anywhere
  // within it.
  return path.starts_with("/Volumes/") || path.find("/AppTranslocation/") != path.npos;
}

bool SimInstallLocations::isProvisional(const Path& bundle) {
  const std::string path = bundle.string();
  // Covers all that isOnVolume() accepts and adds downloads: "/Users/x/Downloads/A.app" is
  // provisional but not on a volume. The slashes on both sides keep a folder such as
  // "/MyDownloads/" from matching.
  constexpr std::array<std::string_view, 2> kFragments{"/AppTranslocation/", "/Downloads/"};
  return path.starts_with("/Volumes/") ||
         std::any_of(kFragments.begin(), kFragments.end(), [&path](std::string_view fragment) {
           return path.find(fragment) != path.npos;
         });
}

std::optional<platform::Error> SimInstallLocations::announce(const Path& bundle) {
  announced.push_back(bundle);
  // The bundle is recorded even when this announcement fails; the error is cleared as it is
  // returned.
  return std::exchange(failNextAnnouncement, std::nullopt);
}

// A task that runs nothing: launch() fixes the outcome, and the other two calls read it back
// without waiting. Before launch() they give an empty text and status 0. It refers to its
// SimProcesses, which must outlive it.
class SimChildProcess : public platform::ChildProcess {
 public:
  SimChildProcess(SimProcesses& owner, platform::TaskDescription description)
      : owner_(owner), description_(std::move(description)) {}
  std::optional<platform::Error> launch() override {
    // Called before the lock is taken, so the callback may itself call launched() without blocking
    // on the mutex.
    outcome_ = owner_.behaviour ? owner_.behaviour(description_) : SimProcesses::Outcome{};
    // A task that could not start is not added to the launched list.
    if (outcome_.launchError) return outcome_.launchError;
    std::lock_guard lock(owner_.mutex_);
    owner_.launched_.push_back(description_);
    return std::nullopt;
  }
  std::string readStandardErrorToEnd() override { return outcome_.standardError; }
  int waitUntilExit() override { return outcome_.status; }

 private:
  SimProcesses& owner_;
  platform::TaskDescription description_;
  SimProcesses::Outcome outcome_;
};

std::unique_ptr<platform::ChildProcess> SimProcesses::makeTask(
    const platform::TaskDescription& description) {
  return std::make_unique<SimChildProcess>(*this, description);
}

std::vector<platform::TaskDescription> SimProcesses::launched() const {
  // The copy is made under the lock, so the caller can walk it while other threads launch tasks.
  std::lock_guard lock(mutex_);
  return launched_;
}

void SimURLSession::dataTask(const platform::URLRequest& request,
                             platform::DataCompletion completion) {
  // The completion is kept, not called; nothing arrives until a test invokes it.
  dataRequests.push_back({request, std::move(completion)});
}

void SimURLSession::downloadTask(const std::string& url, platform::DownloadCompletion completion) {
  downloadRequests.push_back({url, std::move(completion)});
}

void SimSystemLog::log(const std::string& line) {
  std::lock_guard lock(mutex_);
  lines_.push_back(line);
}

std::vector<std::string> SimSystemLog::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

}  // namespace sim
