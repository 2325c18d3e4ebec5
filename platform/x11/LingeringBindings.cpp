// Spare codes kept bound a while for a target that reads late.
#include "LingeringBindings.h"

namespace x11 {
namespace {

constexpr guint kLingerMs = 3000;

}  // namespace

void LingeringBindings::keep(std::unique_ptr<SpareKeys> bound) {
  restore();
  bound_ = std::move(bound);
  timer_ = g_timeout_add(kLingerMs, restoreLater, this);
}

void LingeringBindings::restore() {
  if (timer_) g_source_remove(timer_);
  timer_ = 0;
  bound_.reset();
}

gboolean LingeringBindings::restoreLater(gpointer data) {
  auto* self = static_cast<LingeringBindings*>(data);
  self->timer_ = 0;
  self->bound_.reset();
  return G_SOURCE_REMOVE;
}

}  // namespace x11
