#include "UpdateFixture.h"

namespace update_test {
namespace {

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// "e" with a combining acute: two code points, one user-perceived character.
const std::string kCluster = "e\u0301";

struct NotesCase {
  const char* name;
  json body;
  std::string shown;  // after "Installiert ist Version 1.0."
};

class Notes : public UpdateTable<NotesCase> {};

TEST_P(Notes, FollowTheInstalledVersion) {
  json record = releaseRecord("2.0");
  record["body"] = GetParam().body;
  sim.alerts->answerNextAlert(platform::kAlertSecondButtonReturn);
  delegate->handleRelease(record, true);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].informativeText, "Installiert ist Version 1.0." + GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, Notes,
    ::testing::Values(
        NotesCase{"Empty", "", ""}, NotesCase{"NotAString", 42, ""}, NotesCase{"Null", nullptr, ""},
        NotesCase{"OnlyBlanks", " \t\r\n\v\f ", ""}, NotesCase{"OnlyBoldMarks", "****  **", ""},
        NotesCase{"BoldRemoved", "**Neu:** Suche", "\n\nNeu: Suche"},
        NotesCase{"ThreeAsterisksLeaveOne", "***a", "\n\n*a"},
        NotesCase{"InnerLinesKept", "\n\n- eins\n\n- zwei\n", "\n\n- eins\n\n- zwei"},
        NotesCase{"UnicodeBlanksTrimmed", "\u00a0\u2028\u3000\u0085 Text \u2029\u2003\u202f\u205f",
                  "\n\nText"},
        NotesCase{"OtherFormatCharactersKept", "\u200bText", "\n\n\u200bText"},
        NotesCase{"ExactlySixHundred", repeated(kCluster, 600), "\n\n" + repeated(kCluster, 600)},
        NotesCase{"SixHundredAndOne", repeated(kCluster, 601),
                  "\n\n" + repeated(kCluster, 600) + " …"},
        NotesCase{"CutAfterTrimming", "  " + repeated("ä", 600) + "  ",
                  "\n\n" + repeated("ä", 600)},
        NotesCase{"EmojiCountOnce", repeated("👩‍👩‍👧", 601),
                  "\n\n" + repeated("👩‍👩‍👧", 600) + " …"}),
    CaseName{});

}  // namespace
}  // namespace update_test
