// The X11 layer's answer about posting keys, on a real server with XTest and on one started
// without it (TASTOVA_SERVER_HAS_XTEST says which this run has).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "x11/Accessibility.h"

namespace {

bool serverHasXTest() { return std::string(std::getenv("TASTOVA_SERVER_HAS_XTEST")) == "1"; }

// With XTest nothing needs granting; without it the user learns what to switch on.
TEST(Accessibility, NamesWhatTheServerOffersOrLacks) {
  auto accessibility = x11::makeAccessibility();
  EXPECT_EQ(accessibility->isProcessTrusted(), serverHasXTest());
  EXPECT_EQ(accessibility->isProcessTrustedWithPrompt(), serverHasXTest());
  const auto settings = accessibility->permissionSettings();
  ASSERT_TRUE(settings.note);
  EXPECT_EQ(settings.note->messageText,
            serverHasXTest() ? "Keine Freigabe nötig" : "Tastova kann hier keine Tasten senden");
  if (!serverHasXTest()) {
    EXPECT_NE(settings.note->informativeText.find("-extension XTEST"), std::string::npos);
    EXPECT_EQ(accessibility->untrustedReason(), "XTest fehlt im X-Server");
  }
}

}  // namespace
