#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/Types.h"

namespace platform {

// Observers that stay registered while their handle lives. A handle dropped during a round of
// calls, even by an observer, stops the calls to its observer at once.
template <class... Args>
class Observers {
 public:
  using Observer = std::function<void(Args...)>;

  RegistrationHandle add(Observer observer) {
    (*observers_)[++lastKey_] = std::move(observer);
    return std::make_unique<Observation>(observers_, lastKey_);
  }

  void notify(const Args&... args) const {
    const Map called = *observers_;
    for (const auto& [key, observer] : called)
      if (observers_->count(key)) observer(args...);
  }

 private:
  using Map = std::map<int, Observer>;

  class Observation : public Registration {
   public:
    Observation(std::weak_ptr<Map> observers, int key) : observers_(observers), key_(key) {}
    ~Observation() override {
      if (auto observers = observers_.lock()) observers->erase(key_);
    }

   private:
    std::weak_ptr<Map> observers_;
    int key_;
  };

  std::shared_ptr<Map> observers_ = std::make_shared<Map>();
  int lastKey_ = 0;
};

}  // namespace platform
