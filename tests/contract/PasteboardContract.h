#pragma once

// What every Pasteboard promises about its own writes, for the sim and for each desktop's real
// clipboard. A harness gives `pasteboard()` and `ownPid()`, the process its writes count as.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Pasteboard.h"

namespace contract {

template <class Harness>
class PasteboardContract : public testing::Test {
 protected:
  Harness harness;
};

TYPED_TEST_SUITE_P(PasteboardContract);

TYPED_TEST_P(PasteboardContract, ChangeCountRisesOnEveryWrite) {
  auto& pasteboard = this->harness.pasteboard();
  long last = pasteboard.changeCount();
  const auto rose = [&] {
    const long now = pasteboard.changeCount();
    // exchange stores the new count and yields the old one, so each call compares with the call
    // before: with `last` 4 and a count of 5 it tests 4 < 5 and leaves `last` at 5.
    return std::exchange(last, now) < now;
  };
  ASSERT_TRUE(pasteboard.setString("eins"));
  EXPECT_TRUE(rose()) << "a string";
  // Equal content still counts as a write, so a pasteboard may not skip it as unchanged.
  ASSERT_TRUE(pasteboard.setString("eins"));
  EXPECT_TRUE(rose()) << "the same string again";
  ASSERT_TRUE(pasteboard.writeItems({{{"text/plain;charset=utf-8", "zwei"}}}));
  EXPECT_TRUE(rose()) << "an item";
  const long cleared = pasteboard.clearContents();
  // The returned count is the one after clearing, not before.
  EXPECT_EQ(cleared, pasteboard.changeCount());
  EXPECT_TRUE(rose()) << "emptied";
}

TYPED_TEST_P(PasteboardContract, AnItemRoundTripsWithItsTypesInOrder) {
  auto& pasteboard = this->harness.pasteboard();
  // The length is given because the first byte is a zero, at which a C string would end; 0xff is
  // never valid in UTF-8, so treating the data as text would also show.
  const std::string binary("\0\x01\xff", 3);
  ASSERT_TRUE(pasteboard.writeItems(
      {{{"text/plain;charset=utf-8", "Grüße"}, {"application/x-tastova-test", binary}}}));
  const auto items = pasteboard.items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->types(),
            (std::vector<std::string>{"text/plain;charset=utf-8", "application/x-tastova-test"}));
  EXPECT_EQ(items[0]->dataForType("text/plain;charset=utf-8"), "Grüße");
  EXPECT_EQ(items[0]->dataForType("application/x-tastova-test"), binary);
  // Ownership follows from writeItems just as from setString.
  EXPECT_EQ(pasteboard.ownerPid(), this->harness.ownPid());
}

TYPED_TEST_P(PasteboardContract, AWriteReplacesWhatWasThere) {
  auto& pasteboard = this->harness.pasteboard();
  ASSERT_TRUE(pasteboard.setString("alt"));
  ASSERT_TRUE(pasteboard.writeItems({{{"text/plain;charset=utf-8", "neu"}}}));
  const auto items = pasteboard.items();
  ASSERT_EQ(items.size(), 1u);
  // A full comparison, so types left over from the earlier setString would fail it.
  EXPECT_EQ(items[0]->types(), std::vector<std::string>{"text/plain;charset=utf-8"});
  ASSERT_TRUE(pasteboard.setString("zuletzt"));
  // A string replaces written items too and counts as a single item.
  EXPECT_EQ(pasteboard.items().size(), 1u);
  EXPECT_EQ(pasteboard.string(), "zuletzt");
}

TYPED_TEST_P(PasteboardContract, AStringRoundTripsAndClearingEmpties) {
  auto& pasteboard = this->harness.pasteboard();
  ASSERT_TRUE(pasteboard.setString("ə – «Klammern»"));
  EXPECT_EQ(pasteboard.string(), "ə – «Klammern»");
  EXPECT_EQ(pasteboard.ownerPid(), this->harness.ownPid());
  pasteboard.clearContents();
  EXPECT_TRUE(pasteboard.items().empty());
  // Cleared means no string at all, which differs from an empty one.
  EXPECT_EQ(pasteboard.string(), std::nullopt);
  // The process that cleared it does not count as owner.
  EXPECT_EQ(pasteboard.ownerPid(), std::nullopt);
}

TYPED_TEST_P(PasteboardContract, TellsContentsWithPlainTextFromOthers) {
  auto& pasteboard = this->harness.pasteboard();
  ASSERT_TRUE(pasteboard.setString("Text"));
  EXPECT_TRUE(pasteboard.offersPlainText());
  ASSERT_TRUE(pasteboard.writeItems({{{"image/png", std::string("\x89PNG\r\n", 6)}}}));
  EXPECT_FALSE(pasteboard.offersPlainText());
  pasteboard.clearContents();
  EXPECT_FALSE(pasteboard.offersPlainText());
}

REGISTER_TYPED_TEST_SUITE_P(PasteboardContract, ChangeCountRisesOnEveryWrite,
                            AnItemRoundTripsWithItsTypesInOrder, AWriteReplacesWhatWasThere,
                            AStringRoundTripsAndClearingEmpties,
                            TellsContentsWithPlainTextFromOthers);

}  // namespace contract
