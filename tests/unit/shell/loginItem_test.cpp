/*
 * Checks the two menu items that reach into system settings: the login item switch and the link to
 * the accessibility settings. The login table sets a status, launches, chooses the item and
 * compares the service call, the beep and the check mark. The mark follows the status the service
 * reports afterwards, not the mere success of the call.
 */
#include "ShellFixture.h"

namespace shell_test {
namespace {

constexpr const char* kLoginTitle = "Bei Anmeldung starten";

struct LoginCase {
  const char* name;
  int status;              // before the choice
  bool fails;              // the service refuses
  int statusAfterSuccess;  // what the service reports after a successful call
  const char* call;
  bool checked;  // the check mark afterwards
};

class Login : public ShellTable<LoginCase> {};

TEST_P(Login, ChoosingTheItemSwitchesTheLoginItem) {
  const auto& param = GetParam();
  // Set before launching so that the menu already starts with the matching mark, which the next
  // assertion confirms.
  sim.loginItem->currentStatus = param.status;
  launch();
  ASSERT_EQ(statusMenuItem(kLoginTitle).state() == platform::kStateOn,
            param.status == platform::login::enabled);
  // Both outcomes get the same value because a row expects just one of the two calls; the call
  // list below shows which one was made.
  sim.loginItem->statusAfterRegister = sim.loginItem->statusAfterUnregister =
      param.statusAfterSuccess;
  // With a failure pending the call leaves the status as it was, so statusAfterSuccess has no
  // effect in these rows.
  if (param.fails) sim.loginItem->failNext = platform::Error{"Vorgang nicht erlaubt."};

  ASSERT_TRUE(sim.chooseMenuItem(statusMenu(), kLoginTitle));
  // Compares the whole list, so a second call or a retry would fail the test as well.
  EXPECT_EQ(sim.loginItem->calls, std::vector<std::string>{param.call});
  // A refusal is answered with a beep and without an alert.
  EXPECT_EQ(sim.alerts->beeps, param.fails ? 1 : 0);
  EXPECT_TRUE(sim.alerts->shown.empty());
  EXPECT_EQ(statusMenuItem(kLoginTitle).state(),
            param.checked ? platform::kStateOn : platform::kStateOff);
}

constexpr int kOff = platform::login::notRegistered, kOn = platform::login::enabled,
              kApproval = platform::login::requiresApproval, kNotFound = platform::login::notFound;

// Only enabled leads to unregister; the other three statuses lead to register. In
// StillAwaitingApproval the call succeeds but the service then reports requiresApproval, so the
// item stays unchecked. In EnabledFails the login item is still enabled, so its mark stays.
INSTANTIATE_TEST_SUITE_P(
    Statuses, Login,
    ::testing::Values(LoginCase{"NotRegistered", kOff, false, kOn, "register", true},
                      LoginCase{"Enabled", kOn, false, kOff, "unregister", false},
                      LoginCase{"RequiresApproval", kApproval, false, kOn, "register", true},
                      LoginCase{"NotFound", kNotFound, false, kOn, "register", true},
                      LoginCase{"StillAwaitingApproval", kOff, false, kApproval, "register", false},
                      LoginCase{"NotRegisteredFails", kOff, true, kOn, "register", false},
                      LoginCase{"EnabledFails", kOn, true, kOff, "unregister", true},
                      LoginCase{"RequiresApprovalFails", kApproval, true, kOn, "register", false},
                      LoginCase{"NotFoundFails", kNotFound, true, kOn, "register", false}),
    CaseName{});

TEST_F(Shell, AccessibilityItemOpensThePrivacySettings) {
  launch();
  // Even a failed opening must cause neither alert nor beep, as the last two checks show.
  sim.workspace->openSucceeds = false;  // silent either way
  ASSERT_TRUE(sim.chooseMenuItem(statusMenu(), "Bedienungshilfen öffnen …"));
  EXPECT_EQ(sim.workspace->openedURLs,
            std::vector<std::string>{
                "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"});
  EXPECT_TRUE(sim.alerts->shown.empty());
  EXPECT_EQ(sim.alerts->beeps, 0);
}

}  // namespace
}  // namespace shell_test
