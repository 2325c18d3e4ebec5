// The main queue on the default GLib main context: every block is a source of default
// priority, so blocks queued together run in order, interleaved with due timeouts.
#include <glib.h>

#include <cmath>

#include "gtk/MainQueue.h"

namespace gtk {
namespace {

using Block = platform::MainQueue::Block;

gboolean runOnce(gpointer data) {
  (*static_cast<Block*>(data))();
  return G_SOURCE_REMOVE;
}

gboolean runAgain(gpointer data) {
  (*static_cast<Block*>(data))();
  return G_SOURCE_CONTINUE;
}

void destroyBlock(gpointer data) { delete static_cast<Block*>(data); }

guint milliseconds(double seconds) {
  if (!(seconds > 0)) return 0;
  return static_cast<guint>(std::min(std::ceil(seconds * 1000), double{G_MAXUINT}));
}

// Removes its repeating source when dropped.
class TimerRegistration : public platform::Registration {
 public:
  explicit TimerRegistration(guint source) : source_(source) {}
  ~TimerRegistration() override { g_source_remove(source_); }
  TimerRegistration(const TimerRegistration&) = delete;
  TimerRegistration& operator=(const TimerRegistration&) = delete;

 private:
  guint source_;
};

class MainQueue : public platform::MainQueue {
 public:
  // g_idle_add_full and g_timeout_add_full lock the context and wake it: safe from any thread.
  void async(Block block) override {
    g_idle_add_full(G_PRIORITY_DEFAULT, runOnce, new Block(std::move(block)), destroyBlock);
  }

  void after(double seconds, Block block) override {
    g_timeout_add_full(G_PRIORITY_DEFAULT, milliseconds(seconds), runOnce,
                       new Block(std::move(block)), destroyBlock);
  }

  platform::RegistrationHandle every(double seconds, Block block) override {
    guint source = g_timeout_add_full(G_PRIORITY_DEFAULT, milliseconds(seconds), runAgain,
                                      new Block(std::move(block)), destroyBlock);
    return std::make_unique<TimerRegistration>(source);
  }
};

}  // namespace

std::shared_ptr<platform::MainQueue> makeMainQueue() { return std::make_shared<MainQueue>(); }

}  // namespace gtk
