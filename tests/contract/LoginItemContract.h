#pragma once

// What every LoginItem promises, for the sim and for each desktop's real login item. A harness
// gives `loginItem()`, one that nothing has registered yet.
#include <gtest/gtest.h>

#include "platform/LoginItem.h"

namespace contract {

template <class Harness>
class LoginItemContract : public testing::Test {
 protected:
  Harness harness;
};

TYPED_TEST_SUITE_P(LoginItemContract);

// The status follows the calls; doing either twice changes nothing and is no error.
TYPED_TEST_P(LoginItemContract, TheStatusFollowsRegistering) {
  platform::LoginItem& item = this->harness.loginItem();
  EXPECT_EQ(item.status(), platform::login::notRegistered);
  EXPECT_EQ(item.unregisterItem(), std::nullopt);
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(item.registerItem(), std::nullopt);
    EXPECT_EQ(item.status(), platform::login::enabled);
  }
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(item.unregisterItem(), std::nullopt);
    EXPECT_EQ(item.status(), platform::login::notRegistered);
  }
}

REGISTER_TYPED_TEST_SUITE_P(LoginItemContract, TheStatusFollowsRegistering);

}  // namespace contract
