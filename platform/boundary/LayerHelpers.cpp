/*
 * Keeps observers under increasing keys and ties each one to a handle whose destruction removes
 * it.
 */
#include "platform/LayerHelpers.h"

namespace platform {
namespace {

template <typename Observers>
class Observation : public Registration {
 public:
  Observation(std::weak_ptr<Observers> observers, int key) : observers_(observers), key_(key) {}
  ~Observation() override {
    // The weak pointer lets a handle outlive the observers.
    if (auto observers = observers_.lock()) observers->erase(key_);
  }

 private:
  std::weak_ptr<Observers> observers_;
  int key_;
};

}  // namespace

RegistrationHandle ActivationObservers::add(ActivationObserver observer) {
  (*observers_)[++lastKey_] = std::move(observer);
  return std::make_unique<Observation<Observers>>(observers_, lastKey_);
}

void ActivationObservers::notify(const std::shared_ptr<RunningApplication>& app) {
  // A copy, as an observer may add or remove entries while it runs; one removed meanwhile is
  // skipped by the key lookup.
  const Observers current = *observers_;
  for (const auto& [key, observer] : current)
    if (observers_->count(key)) observer(app);
}

}  // namespace platform
