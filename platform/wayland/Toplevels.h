#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Connection.h"
#include "platform/Workspace.h"

// The compositor's toplevel windows (the foreign-toplevel protocol) grouped into applications
// by their application id. The protocol gives no process id: each application gets an identity
// of its own, above any process id, for as long as it has toplevels; one whose toplevels are
// all gone has terminated. Our own toplevels belong to the application with our process id.
namespace wayland {

class ToplevelApplication;

class Toplevels : public std::enable_shared_from_this<Toplevels> {
 public:
  // Null where the compositor does not offer the protocol.
  static std::shared_ptr<Toplevels> track(std::shared_ptr<Connection> connection,
                                          std::string ownAppId);
  ~Toplevels();
  Toplevels(const Toplevels&) = delete;
  Toplevels& operator=(const Toplevels&) = delete;

  // The application of the activated toplevel, if any.
  std::shared_ptr<platform::RunningApplication> active();
  // The live application with this identity, if any.
  std::shared_ptr<ToplevelApplication> application(platform::Pid identity);
  // Called with each application whose toplevel becomes the activated one.
  std::function<void(std::shared_ptr<platform::RunningApplication>)> onActivation;

  // Asks the compositor to activate the application's last activated toplevel, without
  // waiting: its answer arrives on the main loop. False when the application has no toplevel.
  bool requestActivation(const ToplevelApplication& app);
  void close(const ToplevelApplication& app);
  bool hasToplevels(const ToplevelApplication& app) const;

  // One toplevel, followed by its own handle: another window of the same application is
  // another window. Identities are not reused.
  using Window = unsigned long;
  enum class WindowState { activated, inactive, gone };
  // The application's last activated toplevel, if it has any.
  std::optional<Window> latestWindow(const ToplevelApplication& app) const;
  WindowState state(Window window) const;
  void requestActivation(Window window);

  struct Toplevel;

 private:
  Toplevels(std::shared_ptr<Connection> connection, std::string ownAppId);
  static void added(void* self, zwlr_foreign_toplevel_manager_v1*,
                    zwlr_foreign_toplevel_handle_v1* handle);
  static void finished(void*, zwlr_foreign_toplevel_manager_v1*) {}
  void changed(Toplevel& toplevel);
  void removed(Toplevel& toplevel);
  std::shared_ptr<ToplevelApplication> applicationFor(const std::string& appId);
  Toplevel* latest(const ToplevelApplication& app) const;
  Toplevel* find(Window window) const;

  std::shared_ptr<Connection> connection_;
  std::string ownAppId_;
  std::vector<std::unique_ptr<Toplevel>> toplevels_;
  std::map<std::string, std::shared_ptr<ToplevelApplication>> applications_;
  platform::Pid nextIdentity_;
  unsigned long activations_ = 0;
  Window nextWindow_ = 1;
};

class ToplevelApplication : public platform::RunningApplication {
 public:
  ToplevelApplication(std::weak_ptr<Toplevels> toplevels, std::string appId, platform::Pid id)
      : toplevels_(std::move(toplevels)), appId_(std::move(appId)), id_(id) {}
  platform::Pid processIdentifier() const override { return id_; }
  bool isTerminated() const override;
  std::optional<std::string> bundleIdentifier() const override { return std::nullopt; }
  bool activate(unsigned options) override;
  bool terminate() override;

  const std::string& appId() const { return appId_; }
  void markTerminated() { terminated_ = true; }

 private:
  std::weak_ptr<Toplevels> toplevels_;
  std::string appId_;
  platform::Pid id_;
  bool terminated_ = false;
};

}  // namespace wayland
