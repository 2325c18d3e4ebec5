// The workspace of a wlroots session: the activated toplevel's application and its
// activations; opening links, files and bundles as the other layer does it.
#include "Workspace.h"

#include <map>

namespace wayland {
namespace {

using Observers = std::map<int, platform::ActivationObserver>;

class Observation : public platform::Registration {
 public:
  Observation(std::weak_ptr<Observers> observers, int key) : observers_(observers), key_(key) {}
  ~Observation() override {
    if (auto observers = observers_.lock()) observers->erase(key_);
  }

 private:
  std::weak_ptr<Observers> observers_;
  int key_;
};

class Workspace : public platform::Workspace {
 public:
  Workspace(std::shared_ptr<Toplevels> toplevels, std::shared_ptr<platform::Workspace> opener)
      : toplevels_(std::move(toplevels)), opener_(std::move(opener)) {
    // Observers may drop their registration while being called.
    toplevels_->onActivation = [observers = std::weak_ptr<Observers>(observers_)](
                                   std::shared_ptr<platform::RunningApplication> app) {
      auto all = observers.lock();
      if (!all) return;
      const Observers current = *all;
      for (const auto& [key, observer] : current)
        if (all->count(key)) observer(app);
    };
  }
  ~Workspace() override { toplevels_->onActivation = nullptr; }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  std::shared_ptr<platform::RunningApplication> frontmostApplication() override {
    return toplevels_->active();
  }
  std::shared_ptr<platform::RunningApplication> currentApplication() override {
    return opener_->currentApplication();
  }
  platform::RegistrationHandle observeActivations(platform::ActivationObserver observer) override {
    (*observers_)[++lastKey_] = std::move(observer);
    return std::make_unique<Observation>(observers_, lastKey_);
  }
  std::vector<std::shared_ptr<platform::RunningApplication>> runningApplications(
      const std::string& bundleIdentifier) override {
    return opener_->runningApplications(bundleIdentifier);
  }
  bool openURL(const std::string& url) override { return opener_->openURL(url); }
  bool openFile(const std::string& path) override { return opener_->openFile(path); }
  void openApplication(const std::string& path,
                       platform::OpenApplicationCompletion completion) override {
    opener_->openApplication(path, std::move(completion));
  }

 private:
  std::shared_ptr<Toplevels> toplevels_;
  std::shared_ptr<platform::Workspace> opener_;
  std::shared_ptr<Observers> observers_ = std::make_shared<Observers>();
  int lastKey_ = 0;
};

}  // namespace

std::shared_ptr<platform::Workspace> makeWorkspace(std::shared_ptr<Toplevels> toplevels,
                                                   std::shared_ptr<platform::Workspace> opener) {
  return std::make_shared<Workspace>(std::move(toplevels), std::move(opener));
}

}  // namespace wayland
