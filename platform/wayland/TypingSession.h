#pragma once

#include <glib.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ClientQueues.h"
#include "Toplevels.h"
#include "VirtualKeyboard.h"
#include "platform/SystemLog.h"
#include "platform/Types.h"

namespace wayland {

// The keys posted for the target applications, sent from the main loop in order, a burst at a
// time, each once the compositor has handled the one before and the clients it forwarded keys
// to (Xwayland among them) have read most of them: nothing here waits on the main thread.
//
// A session follows one toplevel, the one of the application that was last activated when its
// first keys came; it ends once everything posted is sent. Keys never go to another window: when
// that toplevel closes, loses the activation (the user moved on) or the compositor ends our
// connection, the session stops and hands every text not yet typed to `onUntyped`.
class TypingSession {
 public:
  TypingSession(std::shared_ptr<Connection> connection, std::shared_ptr<Toplevels> toplevels,
                std::unique_ptr<VirtualKeyboard> keyboard,
                std::shared_ptr<platform::SystemLog> log);
  // The process is ending: what is still queued is handed over as untyped. The virtual
  // keyboard goes with the session.
  ~TypingSession();
  TypingSession(const TypingSession&) = delete;
  TypingSession& operator=(const TypingSession&) = delete;

  void type(platform::Pid pid, std::u32string text);
  void tap(platform::Pid pid, std::uint32_t key, bool control);

  std::function<void(std::u16string rest)> onUntyped;

 private:
  struct Step {
    platform::Pid pid;
    std::u32string text;  // typed from `done` on; empty for a tap
    std::size_t done = 0;
    std::uint32_t key = 0;
    bool control = false;
  };
  enum class Waiting { nothing, activation, compositor, readers, xwayland };

  void post(Step step);
  void advance();
  bool follow(platform::Pid pid);
  void send(Step& step);
  void afterSent();
  void lookAtReaders();
  void stop(const char* reason);
  void wait(Waiting what, guint interval);
  static gboolean tick(gpointer self);

  std::shared_ptr<Connection> connection_;
  std::shared_ptr<Toplevels> toplevels_;
  std::unique_ptr<VirtualKeyboard> keyboard_;
  std::shared_ptr<platform::SystemLog> log_;
  std::deque<Step> steps_;
  std::optional<Toplevels::Window> window_;
  platform::Pid windowPid_ = 0;
  bool started_ = false;  // the window has had the activation since it was followed
  std::int64_t activationDeadline_ = 0;
  ClientQueues before_;
  std::optional<Readers> readers_;
  Waiting waiting_ = Waiting::nothing;
  guint timer_ = 0;
  unsigned long sent_ = 0;  // bursts sent, so that an answer for an abandoned one is ignored
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace wayland
