// What the data-control pasteboard holds when it is dropped goes to a keeper only while it is
// still ours: a keeper must never put back a copy that another client has since replaced.
#include <cstdlib>
#include <optional>

#include "desktop/contract/Loop.h"
#include "gtest/gtest.h"
#include "wayland/Pasteboard.h"

namespace {

const platform::PasteboardItemData kOurs{
    {"text/plain;charset=utf-8", "Rest ə„“"},
    {"application/x-tastova-probe", std::string("\0\x01 bytes", 8)},
};

struct Drop {
  const char* name;
  bool written;
  bool replaced;
  bool handed;
};

TEST(DataControlAtEnd, HandsOverOnlyWhatIsStillOurs) {
  for (const Drop& drop :
       {Drop{"never written", false, false, false}, Drop{"holding our copy", true, false, true},
        Drop{"after another client's copy", true, true, false}}) {
    SCOPED_TRACE(drop.name);
    std::optional<platform::PasteboardItemData> handed;
    auto pasteboard = wayland::makeDataControlPasteboard([&](const auto& item) {
      handed = item;
      return false;
    });
    ASSERT_TRUE(pasteboard) << "the compositor offers no data control";
    if (drop.written) {
      ASSERT_TRUE(pasteboard->writeItems({kOurs}));
    }
    if (drop.replaced) {
      const long ours = pasteboard->changeCount();
      ASSERT_EQ(std::system("wl-copy fremd"), 0);
      ASSERT_TRUE(contract::runLoopUntil([&] { return pasteboard->changeCount() != ours; }));
    }
    pasteboard.reset();
    ASSERT_EQ(handed.has_value(), drop.handed);
    if (handed) {
      EXPECT_EQ(*handed, kOurs);
    }
  }
}

}  // namespace
