// The workspace of a wlroots session: the activated toplevel's application and its
// activations; opening links, files and bundles as the other layer does it.
#include "Workspace.h"

#include "platform/Observers.h"
#include "typing/Terminals.h"

namespace wayland {
namespace {

// Splits the work between two sources: the frontmost application, its changes and the terminal
// check come from the Toplevels, the rest is forwarded to the opener. An activation travels from
// the Toplevels' callback, through the lambda set in the constructor, to the observers registered
// here. That callback is a single slot, so one Toplevels serves one Workspace at a time.
class Workspace : public platform::Workspace {
 public:
  Workspace(std::shared_ptr<Toplevels> toplevels, std::shared_ptr<platform::Workspace> opener)
      : toplevels_(std::move(toplevels)), opener_(std::move(opener)) {
    toplevels_->onActivation = [this](std::shared_ptr<platform::RunningApplication> app) {
      observers_.notify(app);
    };
  }
  // The Toplevels are shared and can outlive this object, while the callback holds a bare `this`:
  // left in place, it would notify destroyed observers at the next activation.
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
    return observers_.add(std::move(observer));
  }
  // By the app id, which Xwayland's windows take from their WM_CLASS.
  bool isTerminal(const platform::RunningApplication& app) override {
    // Looked up by process id, since the app id is read from the toplevel and not from `app`; a
    // process without a toplevel counts as no terminal.
    auto toplevel = toplevels_->application(app.processIdentifier());
    return toplevel && typing::isTerminal({toplevel->appId()});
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
  platform::Observers<std::shared_ptr<platform::RunningApplication>> observers_;
};

}  // namespace

std::shared_ptr<platform::Workspace> makeWorkspace(std::shared_ptr<Toplevels> toplevels,
                                                   std::shared_ptr<platform::Workspace> opener) {
  return std::make_shared<Workspace>(std::move(toplevels), std::move(opener));
}

}  // namespace wayland
