// The workspace of a wlroots session keeps the promises of every workspace: two fields of two
// applications take turns at being activated through the compositor.
#include <gtk/gtk.h>

#include <stdexcept>
#include <string>

#include "Fields.h"
#include "Toplevels.h"
#include "contract/WorkspaceContract.h"
#include "desktop/contract/Loop.h"
#include "posix/Posix.h"
#include "wayland/Session.h"

namespace {

// The app id of the active toplevel's application, or nothing.
std::string activeAppId(platform::Workspace& workspace) {
  auto* app = dynamic_cast<wayland::ToplevelApplication*>(workspace.frontmostApplication().get());
  return app ? app->appId() : std::string();
}

struct WaylandWorkspaceHarness {
  // Ids of their own, apart from the windows of earlier cases that may still be closing.
  WaylandWorkspaceHarness() {
    static int harnesses = 0;
    const std::string prefix = "tastova-workspace-" + std::to_string(++harnesses) + "-";
    if (!gtk_init_check(nullptr, nullptr) || !wayland::isSession()) return;
    layers = wayland::makeLayers({}, {}, nullptr, posix::makeSystemLog());
    if (!layers.workspace) return;
    for (const char* name : {"first", "second"}) {
      const std::string appId = prefix + name;
      // Each field's window is activated as it appears.
      if (!fields.start(appId) ||
          !contract::runLoopUntil([&] { return activeAppId(*layers.workspace) == appId; }))
        return;
      apps.push_back(layers.workspace->frontmostApplication());
    }
  }

  platform::Workspace& workspace() {
    if (!layers.workspace || apps.size() != 2)
      throw std::runtime_error("no two fields among the compositor's foreign toplevels");
    return *layers.workspace;
  }
  // The first field is the one not active after the start.
  void activateAnother() { apps[next++ % 2]->activate(0); }
  bool runUntil(const std::function<bool()>& done) { return contract::runLoopUntil(done); }

  wayland::Layers layers;
  wayland_test::Fields fields;
  std::vector<std::shared_ptr<platform::RunningApplication>> apps;
  std::size_t next = 0;
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Wayland, WorkspaceContract, WaylandWorkspaceHarness);
}  // namespace contract
