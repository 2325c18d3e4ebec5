#pragma once

#include <glib.h>

#include <memory>

#include "SpareKeys.h"

namespace x11 {

// The spare codes a session left bound for a target that could not confirm it had read its
// keys (no _NET_WM_PING: xterm): it may read them well after the typing, and a code emptied
// by then types nothing. They keep their bindings a while, or until the next session needs
// the codes.
class LingeringBindings {
 public:
  LingeringBindings() = default;
  ~LingeringBindings() { restore(); }
  LingeringBindings(const LingeringBindings&) = delete;
  LingeringBindings& operator=(const LingeringBindings&) = delete;

  void keep(std::unique_ptr<SpareKeys> bound);
  // Empties the codes now.
  void restore();

 private:
  static gboolean restoreLater(gpointer self);
  std::unique_ptr<SpareKeys> bound_;
  guint timer_ = 0;
};

}  // namespace x11
