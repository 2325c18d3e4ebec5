// The Wayland keyboard layer keeps the keyboard contract in headless sway: GTK fields and foot
// on the Wayland display as targets. Beside it, what only Wayland's windows ask for: keys
// follow the target's own toplevel, never another one of the same application, and stop once
// the user moves the focus.
#include <gtk/gtk.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "contract/KeyboardContract.h"
#include "desktop/contract/Loop.h"
#include "platform/Platform.h"
#include "posix/Posix.h"
#include "wayland/Pasteboard.h"
#include "wayland/Session.h"

namespace {

std::string contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

class WaylandKeyboardHarness {
 public:
  static constexpr bool kHasTerminals = true;

  WaylandKeyboardHarness() {
    if (!gtk_init_check(nullptr, nullptr) || !wayland::isSession()) return;
    platform::Services services;
    services.systemLog = posix::makeSystemLog();
    services.pasteboard = wayland::makeDataControlPasteboard();
    layers_ = wayland::makeLayers({}, {}, services.pasteboard, services.systemLog);
    platform::install(std::move(services));
    if (layers_.workspace)
      registration_ = layers_.workspace->observeActivations(
          [this](std::shared_ptr<platform::RunningApplication> app) { activated_.push_back(app); });
    folder_ = g_dir_make_tmp("tastova-keyboard-XXXXXX", nullptr);
  }
  ~WaylandKeyboardHarness() {
    for (const Target& target : targets_) kill(target.pid, SIGTERM);
    for (const Target& target : targets_) waitpid(target.pid, nullptr, 0);
    if (!folder_.empty()) std::system(("rm -rf '" + folder_ + "'").c_str());
    platform::install({});
  }

  platform::KeyboardEvents& keyboard() {
    if (!layers_.keyboardEvents) throw std::runtime_error("no virtual keyboard in this session");
    return *layers_.keyboardEvents;
  }

  // A GTK field of an application of its own, or of `appId`'s.
  platform::Pid openField(const std::string& appId = "") {
    const std::string out = folder_ + "/field" + std::to_string(targets_.size());
    const std::string name =
        "--name=" + (appId.empty() ? "tastova-field" + std::to_string(targets_.size()) : appId);
    return open({std::getenv("INPUT_TARGET"), name, out}, out, Kind::field);
  }

  // foot, its program reading lines and noting an interrupt.
  platform::Pid openTerminal() {
    const std::string lines = folder_ + "/lines" + std::to_string(targets_.size());
    const std::string program = "trap 'touch " + lines +
                                ".interrupted' INT; stty -echo; while :; do cat >>" + lines +
                                "; done";
    return open({"foot", "sh", "-c", program}, lines, Kind::terminal);
  }

  std::string held(platform::Pid identity) { return heldIn(windowOf(identity)); }
  bool interrupted(platform::Pid identity) {
    return g_file_test((targets_[windowOf(identity)].out + ".interrupted").c_str(),
                       G_FILE_TEST_EXISTS);
  }
  void closeTarget(platform::Pid identity) { closeWindow(windowOf(identity)); }
  // The user's keymaps live with the user's keyboards, which our own never changes.
  std::string keymap() {
    return run(
        "swaymsg -r -t get_inputs | python3 -c 'import json, sys; print([(i[\"identifier\"], "
        "i.get(\"xkb_layout_names\")) for i in json.load(sys.stdin) if \"virtual\" not in "
        "i[\"identifier\"]])'");
  }
  void dropKeyboard() { layers_.keyboardEvents.reset(); }
  bool runUntil(const std::function<bool()>& done) { return contract::runLoopUntil(done); }

  // Windows one by one, in the order opened: two may belong to one application.
  std::size_t lastWindow() const { return targets_.size() - 1; }
  std::string heldIn(std::size_t window) {
    const Target& target = targets_[window];
    // A field writes what it holds once asked.
    if (target.kind == Kind::field) {
      std::remove(target.out.c_str());
      kill(target.pid, SIGUSR1);
      runUntil([&] { return g_file_test(target.out.c_str(), G_FILE_TEST_EXISTS); });
    }
    return contents(target.out);
  }
  void closeWindow(std::size_t window) { kill(targets_[window].pid, SIGTERM); }
  // Moves the focus as the user would, through the compositor.
  void focus(std::size_t window) {
    run("swaymsg '[pid=" + std::to_string(targets_[window].pid) + "] focus'");
  }
  std::shared_ptr<platform::RunningApplication> frontmost() {
    return layers_.workspace->frontmostApplication();
  }

 private:
  enum class Kind { field, terminal };
  struct Target {
    platform::Pid identity;
    GPid pid;
    std::string out;
    Kind kind;
  };

  std::size_t windowOf(platform::Pid identity) const {
    for (std::size_t window = targets_.size(); window-- > 0;)
      if (targets_[window].identity == identity) return window;
    throw std::runtime_error("no such target");
  }

  static std::string run(const std::string& command) {
    gchar* out = nullptr;
    const gchar* argv[] = {"sh", "-c", command.c_str(), nullptr};
    g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                 &out, nullptr, nullptr, nullptr);
    std::string text = out ? out : "";
    g_free(out);
    return text;
  }

  // Started, and activated by the compositor: its application's identity.
  platform::Pid open(std::vector<std::string> argv, const std::string& out, Kind kind) {
    std::vector<char*> pointers;
    for (auto& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    GPid pid = 0;
    const std::size_t before = activated_.size();
    if (!g_spawn_async(nullptr, pointers.data(), nullptr,
                       static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD),
                       nullptr, nullptr, &pid, nullptr))
      throw std::runtime_error("cannot start " + argv.front());
    targets_.push_back({0, pid, out, kind});
    if (!runUntil([&] { return activated_.size() > before; }))
      throw std::runtime_error(argv.front() + " was not activated");
    targets_.back().identity = activated_.back()->processIdentifier();
    // The terminal's program reads once its shell runs.
    if (kind == Kind::terminal)
      runUntil([&] { return !run("pgrep -f 'cat >>" + out + "'").empty(); });
    return targets_.back().identity;
  }

  wayland::Layers layers_;
  platform::RegistrationHandle registration_;
  std::vector<std::shared_ptr<platform::RunningApplication>> activated_;
  std::vector<Target> targets_;
  std::string folder_;
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Wayland, KeyboardContract, WaylandKeyboardHarness);
}  // namespace contract

namespace {

class WaylandTyping : public testing::Test {
 protected:
  void SetUp() override {
    harness.keyboard().setUntypedHandler([this](std::u16string rest) {
      ++untypedCount;
      untyped += rest;
    });
  }
  // Starts a long text into the window's application and waits until part of it is there.
  void typePartly(platform::Pid identity, std::size_t window) {
    ASSERT_TRUE(contract::keyboard::type(harness.keyboard(), identity, text));
    ASSERT_TRUE(harness.runUntil([&] {
      const std::string now = harness.heldIn(window);
      return !now.empty() && now != whole;
    }));
  }

  // The compositor says where the focus went only after the fact: keys it had in hand by then,
  // the last burst at most (96 characters), may reach the other window, and no more follow.
  static void expectNoMoreThanABurst(const std::string& leaked) {
    EXPECT_LT(g_utf8_strlen(leaked.c_str(), -1), 96) << leaked;
  }

  WaylandKeyboardHarness harness;
  const std::u16string text = contract::keyboard::heavyText(6000);
  const std::string whole = contract::keyboard::utf8(text);
  std::u16string untyped;
  int untypedCount = 0;
};

// With two terminals the rest's Returns would run as commands in the other one.
TEST_F(WaylandTyping, TheOtherWindowOfTheSameApplicationGetsNothingWhenTheTargetCloses) {
  harness.openField("tastova-twin");
  const std::size_t other = harness.lastWindow();
  const platform::Pid app = harness.openField("tastova-twin");
  const std::size_t target = harness.lastWindow();
  typePartly(app, target);
  harness.closeWindow(target);
  ASSERT_TRUE(harness.runUntil([&] { return untypedCount > 0; }));
  EXPECT_EQ(untypedCount, 1);
  EXPECT_TRUE(whole.ends_with(contract::keyboard::utf8(untyped)));
  expectNoMoreThanABurst(harness.heldIn(other));
}

TEST_F(WaylandTyping, AFocusMovedByTheUserStopsTheTextAndStays) {
  harness.openField();
  const std::size_t chosen = harness.lastWindow();
  const platform::Pid first = harness.frontmost()->processIdentifier();
  const platform::Pid app = harness.openField();
  typePartly(app, harness.lastWindow());
  harness.focus(chosen);
  ASSERT_TRUE(harness.runUntil([&] { return untypedCount > 0; }));
  EXPECT_TRUE(whole.ends_with(contract::keyboard::utf8(untyped)));
  expectNoMoreThanABurst(harness.heldIn(chosen));
  EXPECT_EQ(harness.frontmost()->processIdentifier(), first) << "the focus was taken back";
}

}  // namespace
