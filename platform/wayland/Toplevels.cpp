// Toplevel windows and their applications, from the foreign-toplevel protocol.
#include "Toplevels.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace wayland {
namespace {

// Linux process ids stay below 2^22: identities from here on cannot be mistaken for one.
constexpr platform::Pid kFirstIdentity = 1 << 24;

}  // namespace

struct Toplevels::Toplevel {
  Toplevels* owner;
  zwlr_foreign_toplevel_handle_v1* handle;
  Window window;
  std::string appId;
  bool activated = false;
  bool pendingActivated = false;
  unsigned long activatedAt = 0;  // order of activation, 0 before the first
  std::shared_ptr<ToplevelApplication> app;
};

std::shared_ptr<Toplevels> Toplevels::track(std::shared_ptr<Connection> connection,
                                            std::string ownAppId) {
  // The seat is needed as well as the protocol, because an activation request names the seat it is
  // for.
  if (!connection || !connection->toplevels() || !connection->seat()) return nullptr;
  // A shared_ptr has to own the object before the roundtrips: they lead to applicationFor, whose
  // weak_from_this would otherwise be empty and make each application found look terminated.
  std::shared_ptr<Toplevels> toplevels(new Toplevels(std::move(connection), std::move(ownAppId)));
  static const zwlr_foreign_toplevel_manager_v1_listener listener{added, finished};
  zwlr_foreign_toplevel_manager_v1_add_listener(toplevels->connection_->toplevels(), &listener,
                                                toplevels.get());
  // The toplevels there are, then their first state.
  toplevels->connection_->roundtrip();
  toplevels->connection_->roundtrip();
  return toplevels;
}

Toplevels::Toplevels(std::shared_ptr<Connection> connection, std::string ownAppId)
    : connection_(std::move(connection)),
      ownAppId_(std::move(ownAppId)),
      nextIdentity_(kFirstIdentity) {}

Toplevels::~Toplevels() {
  // The handles go first, while connection_ is still held; the members are released only after
  // this body.
  for (auto& toplevel : toplevels_) zwlr_foreign_toplevel_handle_v1_destroy(toplevel->handle);
}

void Toplevels::added(void* data, zwlr_foreign_toplevel_manager_v1*,
                      zwlr_foreign_toplevel_handle_v1* handle) {
  auto* self = static_cast<Toplevels*>(data);
  static const zwlr_foreign_toplevel_handle_v1_listener listener{
      [](void*, zwlr_foreign_toplevel_handle_v1*, const char*) {},  // title
      [](void* toplevel, zwlr_foreign_toplevel_handle_v1*, const char* appId) {
        static_cast<Toplevel*>(toplevel)->appId = appId;
      },
      [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},  // output entered
      [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},  // output left
      [](void* toplevel, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
        auto* each = static_cast<Toplevel*>(toplevel);
        each->pendingActivated = false;
        const auto* state = static_cast<const uint32_t*>(states->data);
        for (std::size_t i = 0; i < states->size / sizeof(uint32_t); ++i)
          if (state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED)
            each->pendingActivated = true;
      },
      [](void* toplevel, zwlr_foreign_toplevel_handle_v1*) {
        auto* each = static_cast<Toplevel*>(toplevel);
        each->owner->changed(*each);
      },
      [](void* toplevel, zwlr_foreign_toplevel_handle_v1*) {
        auto* each = static_cast<Toplevel*>(toplevel);
        each->owner->removed(*each);
      },
      [](void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {},  // parent
  };
  auto toplevel = std::make_unique<Toplevel>();
  toplevel->owner = self;
  toplevel->handle = handle;
  toplevel->window = self->nextWindow_++;
  self->toplevels_.push_back(std::move(toplevel));
  zwlr_foreign_toplevel_handle_v1_add_listener(handle, &listener, self->toplevels_.back().get());
}

// "done" ends a batch of changes: the application id is known from here on.
void Toplevels::changed(Toplevel& toplevel) {
  // The first batch settles the application; a later change of the id does not move the toplevel
  // to another one.
  if (!toplevel.app) toplevel.app = applicationFor(toplevel.appId);
  const bool becameActive = toplevel.pendingActivated && !toplevel.activated;
  toplevel.activated = toplevel.pendingActivated;
  if (!becameActive) return;
  // Counting starts at 1, so 0 keeps meaning "not activated yet". A toplevel active already during
  // track is numbered too, but not reported, as onActivation cannot be set by then.
  toplevel.activatedAt = ++activations_;
  if (onActivation) onActivation(toplevel.app);
}

void Toplevels::removed(Toplevel& toplevel) {
  // Our own share of the application: erasing the toplevel drops its share, and the map's key is
  // read from the application below. It is null for a toplevel closed before its first "done".
  auto app = toplevel.app;
  zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
  toplevels_.erase(std::find_if(toplevels_.begin(), toplevels_.end(),
                                [&](const auto& each) { return each.get() == &toplevel; }));
  if (app && !hasToplevels(*app)) {
    // Others may still hold the application. It stays terminated for good: a new toplevel with the
    // same id gets a new object.
    app->markTerminated();
    applications_.erase(app->appId());
  }
}

std::shared_ptr<ToplevelApplication> Toplevels::applicationFor(const std::string& appId) {
  auto& app = applications_[appId];
  if (!app) {
    // The first foreign application gets 1 << 24 = 16777216, the next 16777217; ours takes no
    // number from the sequence.
    const platform::Pid id = appId == ownAppId_ ? getpid() : nextIdentity_++;
    app = std::make_shared<ToplevelApplication>(weak_from_this(), appId, id);
  }
  return app;
}

std::shared_ptr<platform::RunningApplication> Toplevels::active() {
  for (auto& toplevel : toplevels_)
    if (toplevel->activated && toplevel->app) return toplevel->app;
  return nullptr;
}

std::shared_ptr<ToplevelApplication> Toplevels::application(platform::Pid identity) {
  for (auto& [appId, app] : applications_)
    if (app->processIdentifier() == identity) return app;
  return nullptr;
}

// Of toplevels numbered 0, 3 and 2 the one with 3 is chosen. Where none was activated yet all are
// 0, and the strict comparison keeps the one added first.
Toplevels::Toplevel* Toplevels::latest(const ToplevelApplication& app) const {
  Toplevel* found = nullptr;
  for (auto& toplevel : toplevels_)
    if (toplevel->app.get() == &app && (!found || toplevel->activatedAt > found->activatedAt))
      found = toplevel.get();
  return found;
}

bool Toplevels::hasToplevels(const ToplevelApplication& app) const { return latest(app); }

bool Toplevels::requestActivation(const ToplevelApplication& app) {
  Toplevel* toplevel = latest(app);
  if (!toplevel) return false;
  requestActivation(toplevel->window);
  return true;
}

Toplevels::Toplevel* Toplevels::find(Window window) const {
  for (auto& toplevel : toplevels_)
    if (toplevel->window == window) return toplevel.get();
  return nullptr;
}

std::optional<Toplevels::Window> Toplevels::latestWindow(const ToplevelApplication& app) const {
  if (Toplevel* toplevel = latest(app)) return toplevel->window;
  return std::nullopt;
}

// A compositor may activate the next window before it says that the last one is no longer
// activated, or closed: the window activated later has the keyboard.
Toplevels::WindowState Toplevels::state(Window window) const {
  Toplevel* toplevel = find(window);
  if (!toplevel) return WindowState::gone;
  if (!toplevel->activated) return WindowState::inactive;
  for (auto& other : toplevels_)
    if (other->activated && other->activatedAt > toplevel->activatedAt)
      return WindowState::inactive;
  return WindowState::activated;
}

void Toplevels::requestActivation(Window window) {
  Toplevel* toplevel = find(window);
  if (!toplevel) return;
  zwlr_foreign_toplevel_handle_v1_activate(toplevel->handle, connection_->seat());
  connection_->flush();
}

// Only asks: each toplevel stays listed until the compositor reports it closed and `removed` takes
// it out.
void Toplevels::close(const ToplevelApplication& app) {
  for (auto& toplevel : toplevels_)
    if (toplevel->app.get() == &app) zwlr_foreign_toplevel_handle_v1_close(toplevel->handle);
  connection_->flush();
}

// Also true once the Toplevels object is gone, since nothing could then tell whether the
// application lives.
bool ToplevelApplication::isTerminated() const {
  auto toplevels = toplevels_.lock();
  return terminated_ || !toplevels || !toplevels->hasToplevels(*this);
}

// As on X11, an activation is a request: the keys that follow wait for its answer.
bool ToplevelApplication::activate(unsigned) {
  auto toplevels = toplevels_.lock();
  return toplevels && !isTerminated() && toplevels->requestActivation(*this);
}

// True means that the toplevels were asked to close, not that they have; isTerminated turns true
// when the last one is gone.
bool ToplevelApplication::terminate() {
  auto toplevels = toplevels_.lock();
  if (!toplevels || isTerminated()) return false;
  toplevels->close(*this);
  return true;
}

}  // namespace wayland
