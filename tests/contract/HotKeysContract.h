#pragma once

// What every HotKeys promises, for the sim and for each desktop's real hot keys. A harness gives
// `hotKeys()`, `press()` (the user presses Control+Option+I, the combination registered here,
// and the press has reached the desktop when it returns) and `runUntil(done)`, which turns the
// loop until `done` holds and is false when it never does.
#include <gtest/gtest.h>

#include "platform/HotKeys.h"
#include "platform/KeyboardEvents.h"

namespace contract {

template <class Harness>
class HotKeysContract : public testing::Test {
 protected:
  std::shared_ptr<platform::HotKeyRef> registerCombination() {
    return harness.hotKeys().registerHotKey(
        platform::kKeyCodeI, platform::kControlKeyModifier | platform::kOptionKeyModifier,
        {.signature = 0x74617374, .id = 1}, 0);
  }
  void countPresses() {
    harness.hotKeys().installHandler([this] {
      ++presses;
      return 0;
    });
  }

  Harness harness;
  int presses = 0;
};

TYPED_TEST_SUITE_P(HotKeysContract);

// The handler may come after the registration, as the application installs it.
TYPED_TEST_P(HotKeysContract, APressReachesTheHandlerInstalledLater) {
  auto registered = this->registerCombination();
  ASSERT_TRUE(registered);
  this->countPresses();
  this->harness.press();
  EXPECT_TRUE(this->harness.runUntil([&] { return this->presses == 1; }));
}

// Dropped, a registration calls nothing; registered again at once, the combination is free.
TYPED_TEST_P(HotKeysContract, ADroppedRegistrationCallsNothing) {
  this->countPresses();
  auto registered = this->registerCombination();
  ASSERT_TRUE(registered);
  registered.reset();
  this->harness.press();
  registered = this->registerCombination();
  ASSERT_TRUE(registered);
  this->harness.press();
  ASSERT_TRUE(this->harness.runUntil([&] { return this->presses > 0; }));
  EXPECT_EQ(this->presses, 1);
}

REGISTER_TYPED_TEST_SUITE_P(HotKeysContract, APressReachesTheHandlerInstalledLater,
                            ADroppedRegistrationCallsNothing);

}  // namespace contract
