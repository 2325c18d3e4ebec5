#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// Keys that reach the X server from outside its clients, as Xwayland's come from the
// compositor, and whether the X client they went to has read them.
namespace x11 {

class ForwardedKeys {
 public:
  // Null without an X display or XInput 2.
  static std::unique_ptr<ForwardedKeys> watch();
  virtual ~ForwardedKeys() = default;

  // Whether a window of the server is the active one, which keys sent from now on reach; if
  // so, the server's next presses are watched for a mark.
  virtual bool expectMark() = 0;
  // Calls `done` from the main loop once the server has taken the press of the key code sent
  // as the mark after expectMark(), and the client of the active window has read every key
  // before it: confirmed where it answers pings, after a pause that grows with the `presses`
  // otherwise; or once the mark has not come in a few seconds.
  virtual void awaitMark(std::uint32_t code, unsigned presses, std::function<void()> done) = 0;
};

}  // namespace x11
