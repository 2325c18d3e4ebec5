// A saved frame comes back only when it can be one, and always as a window on some screen.
#include <gtest/gtest.h>

#include "common/CaseName.h"
#include "gtk/SavedFrame.h"

namespace {

using platform::Rect;

struct Text {
  std::string name;
  std::string text;
  // Empty when the text has to be rejected.
  std::optional<Rect> frame;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Text;
// failures then show the text instead of raw bytes.
void PrintTo(const Text& text, std::ostream* out) { *out << '"' << text.text << '"'; }

class FrameText : public testing::TestWithParam<Text> {};

TEST_P(FrameText, ReadsOnlyWhatCanBeAFrame) {
  const auto frame = gtk::frameFromText(GetParam().text);
  // Has to be an ASSERT: the last line dereferences both optionals, and equal has_value() makes
  // the early return cover the case where both are empty.
  ASSERT_EQ(frame.has_value(), GetParam().frame.has_value()) << GetParam().text;
  if (!frame) return;
  EXPECT_EQ(gtk::textOfFrame(*frame), gtk::textOfFrame(*GetParam().frame));
}

// Values such as nan and inf are numbers to many parsers, and 1e999 exceeds the range of a double,
// yet none of them can be a frame. Mere size is no reason to reject: 1e9 is read here, and
// bringing it back to a screen is left to fitFrame.
INSTANTIATE_TEST_SUITE_P(
    Texts, FrameText,
    testing::Values(Text{"Saved", "100 80 400 500", Rect{100, 80, 400, 500}},
                    Text{"Fractional", "-10.5 0 360 620", Rect{-10.5, 0, 360, 620}},
                    Text{"Huge", "1e9 1e9 1e9 1e9", Rect{1e9, 1e9, 1e9, 1e9}},
                    Text{"TooFewNumbers", "100 80 400", std::nullopt},
                    Text{"TrailingGarbage", "100 80 400 500 junk", std::nullopt},
                    Text{"NotANumber", "nan 80 400 500", std::nullopt},
                    Text{"Infinite", "0 0 inf 500", std::nullopt},
                    Text{"OutOfRange", "0 0 1e999 500", std::nullopt},
                    Text{"NoWidth", "0 0 0 500", std::nullopt},
                    Text{"NegativeHeight", "0 0 400 -5", std::nullopt},
                    Text{"Words", "left top wide high", std::nullopt},
                    Text{"Empty", "", std::nullopt}),
    test_common::CaseName());

struct Fit {
  std::string name;
  Rect saved;
  Rect fitted;
};

// A primary monitor and a second one to its right, each without a top panel of 24 pixels.
const std::vector<Rect> kAreas{{0, 24, 1280, 776}, {1280, 24, 1920, 1056}};
constexpr platform::Size kMinimum{280, 320};

void PrintTo(const Fit& fit, std::ostream* out) { *out << gtk::textOfFrame(fit.saved); }

class FrameFit : public testing::TestWithParam<Fit> {};

TEST_P(FrameFit, KeepsTheWindowOnAScreen) {
  // The areas' order matters: a frame that overlaps none of them, as in FarAway, is expected to
  // fill the first one.
  const Rect fitted = gtk::fitFrame(GetParam().saved, kAreas, kMinimum);
  EXPECT_EQ(gtk::textOfFrame(fitted), gtk::textOfFrame(GetParam().fitted));
}

// The area with the larger overlap wins. In AcrossBothMostlySecond the window spans x 1200 to
// 1600, 80 pixels on the first monitor and 320 on the second, so x moves to 1280. The enormous
// frame covers both areas whole, and 1920 * 1056 beats 1280 * 776. A size is cut only where it
// exceeds the area: 5000 high becomes 1056 while the width stays 400.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameFit,
    testing::Values(
        Fit{"InsideStaysPut", {100, 80, 400, 500}, {100, 80, 400, 500}},
        Fit{"OnTheSecondMonitor", {2000, 300, 400, 500}, {2000, 300, 400, 500}},
        Fit{"EnormousMostlyOnTheSecond", {0, 0, 100000, 100000}, {1280, 24, 1920, 1056}},
        Fit{"FarAway", {1e9, 1e9, 1e9, 1e9}, {0, 24, 1280, 776}},
        Fit{"HalfOffTheLeft", {-200, 100, 400, 500}, {0, 100, 400, 500}},
        Fit{"UnderThePanel", {100, 0, 400, 500}, {100, 24, 400, 500}},
        Fit{"AcrossBothMostlySecond", {1200, 100, 400, 500}, {1280, 100, 400, 500}},
        Fit{"TallerThanTheSecond", {1500, 0, 400, 5000}, {1500, 24, 400, 1056}},
        Fit{"BelowTheMinimum", {100, 80, 10, 10}, {100, 80, 280, 320}}),
    test_common::CaseName());

TEST(FrameFitOnATinyScreen, KeepsTheMinimumAtTheAreasCorner) {
  // The area is 200 by 200, smaller than the 280 by 320 minimum, so both cannot be met. The
  // minimum wins and the window sticks out to the right and below, with its top left corner at 10,
  // 20.
  const Rect fitted = gtk::fitFrame({50, 50, 400, 500}, {{10, 20, 200, 200}}, kMinimum);
  EXPECT_EQ(gtk::textOfFrame(fitted), gtk::textOfFrame({10, 20, 280, 320}));
}

}  // namespace
