// Typing driven by the main loop: bursts of keys, each sent once the last has been taken.
#include "TypingSession.h"

namespace wayland {
namespace {

// How long a toplevel gets to become the activated one, and how often we look meanwhile.
constexpr gint64 kActivationPatience = G_USEC_PER_SEC;
constexpr guint kActivationLook = 10;  // milliseconds
// How often a client that is still reading is looked at: short beside the time it takes to
// read a burst.
constexpr guint kReaderLook = 1;  // milliseconds

std::u16string utf16(std::u32string_view text) {
  std::u16string units;
  for (char32_t character : text) {
    if (character < 0x10000) {
      units.push_back(static_cast<char16_t>(character));
    } else {
      units.push_back(static_cast<char16_t>(0xd800 + ((character - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xdc00 + ((character - 0x10000) & 0x3ff)));
    }
  }
  return units;
}

}  // namespace

TypingSession::TypingSession(std::shared_ptr<Connection> connection,
                             std::shared_ptr<Toplevels> toplevels,
                             std::unique_ptr<VirtualKeyboard> keyboard,
                             std::shared_ptr<platform::SystemLog> log)
    : connection_(std::move(connection)),
      toplevels_(std::move(toplevels)),
      keyboard_(std::move(keyboard)),
      log_(std::move(log)) {}

TypingSession::~TypingSession() {
  if (!steps_.empty()) stop("the process is ending");
  if (timer_) g_source_remove(timer_);
}

void TypingSession::type(platform::Pid pid, std::u32string text) {
  if (!text.empty()) post({pid, std::move(text)});
}

void TypingSession::tap(platform::Pid pid, std::uint32_t key, bool control) {
  post({pid, {}, 0, key, control});
}

// A text comes in chunks: one after the other for the same target, they are one text, typed in
// full bursts.
void TypingSession::post(Step step) {
  const bool continues = !steps_.empty() && !step.text.empty() && !steps_.back().text.empty() &&
                         steps_.back().pid == step.pid;
  if (continues)
    steps_.back().text += step.text;
  else
    steps_.push_back(std::move(step));
  if (waiting_ == Waiting::nothing && !timer_) wait(Waiting::nothing, 0);
}

void TypingSession::advance() {
  if (waiting_ != Waiting::nothing) return;
  if (steps_.empty()) {
    window_.reset();
    return;
  }
  if (connection_->broken()) {
    stop("the compositor ended the connection");
    return;
  }
  if (follow(steps_.front().pid)) send(steps_.front());
}

// Whether the session's toplevel has the activation. A toplevel that is not activated yet is
// asked once, and waited for; one that loses it afterwards was left by the user.
bool TypingSession::follow(platform::Pid pid) {
  if (!window_ || windowPid_ != pid) {
    auto app = toplevels_->application(pid);
    window_ = app ? toplevels_->latestWindow(*app) : std::nullopt;
    windowPid_ = pid;
    started_ = false;
    activationDeadline_ = 0;
    if (!window_) {
      stop("the target has no window");
      return false;
    }
  }
  connection_->dispatchArrived();
  switch (toplevels_->state(*window_)) {
    case Toplevels::WindowState::gone:
      stop("the target's window closed");
      return false;
    case Toplevels::WindowState::activated:
      started_ = true;
      return true;
    case Toplevels::WindowState::inactive:
      break;
  }
  if (started_) {
    stop("the focus moved to another window");
    return false;
  }
  const gint64 now = g_get_monotonic_time();
  if (!activationDeadline_) {
    activationDeadline_ = now + kActivationPatience;
    toplevels_->requestActivation(*window_);
  } else if (now > activationDeadline_) {
    stop("the target's window was not activated");
    return false;
  }
  wait(Waiting::activation, kActivationLook);
  return false;
}

void TypingSession::send(Step& step) {
  before_ = clientQueues(wl_display_get_fd(connection_->display()));
  if (step.text.empty()) {
    keyboard_->tap(step.key, step.control);
    steps_.pop_front();
  } else {
    auto sent = keyboard_->type(std::u32string_view(step.text).substr(step.done),
                                [alive = std::weak_ptr<bool>(alive_), this] {
                                  if (!alive.lock() || waiting_ != Waiting::xwayland) return;
                                  waiting_ = Waiting::nothing;
                                  advance();
                                });
    if (!sent) {
      waiting_ = Waiting::xwayland;
      return;
    }
    step.done += *sent;
    if (step.done >= step.text.size()) steps_.pop_front();
  }
  waiting_ = Waiting::compositor;
  connection_->whenHandled([alive = std::weak_ptr<bool>(alive_), sent = ++sent_, this] {
    if (alive.lock() && sent == sent_ && waiting_ == Waiting::compositor) afterSent();
  });
}

void TypingSession::afterSent() {
  readers_.emplace(wl_display_get_fd(connection_->display()), before_);
  lookAtReaders();
}

// A client that reads nothing for a long while is not waited for: the keys it has not read
// are its own, and the next window gets none of them.
void TypingSession::lookAtReaders() {
  if (readers_->look() == Readers::State::reading) return wait(Waiting::readers, kReaderLook);
  readers_.reset();
  waiting_ = Waiting::nothing;
  advance();
}

void TypingSession::stop(const char* reason) {
  std::u32string rest;
  for (const Step& step : steps_) rest += std::u32string_view(step.text).substr(step.done);
  steps_.clear();
  window_.reset();
  readers_.reset();
  waiting_ = Waiting::nothing;
  if (timer_) g_source_remove(timer_);
  timer_ = 0;
  log_->log(std::string("Typing stopped: ") + reason + ", " + std::to_string(rest.size()) +
            " characters not typed");
  if (!rest.empty() && onUntyped) onUntyped(utf16(rest));
}

void TypingSession::wait(Waiting what, guint interval) {
  waiting_ = what;
  if (timer_) g_source_remove(timer_);
  timer_ = interval ? g_timeout_add(interval, tick, this) : g_idle_add(tick, this);
}

gboolean TypingSession::tick(gpointer data) {
  auto* self = static_cast<TypingSession*>(data);
  self->timer_ = 0;
  if (self->waiting_ == Waiting::readers) {
    self->lookAtReaders();
  } else {
    self->waiting_ = Waiting::nothing;
    self->advance();
  }
  return G_SOURCE_REMOVE;
}

}  // namespace wayland
