/*
 * Checks how AppDelegate::type and key turn text and key codes into events for a given process.
 * Text is converted from UTF-8 to UTF-16 and cut into chunks of 16 units, each sent as a key-down
 * and key-up of the carrier key. Both functions are called without a delegate object or any delay,
 * so a test needs only a live simulation whose keyboard records the posted events. Their result
 * tells whether an event failed to arrive, and posting stops at the first that does.
 */
#include <string>
#include <vector>

#include "BridgeFixture.h"

namespace bridge_test {
namespace {

// No application with this id is launched. The simulated keyboard records events for it all the
// same, which is enough where only their content and order matter.
constexpr platform::Pid kPid = 777;

struct ChunkCase {
  const char* name;
  std::string text;  // UTF-8
  std::vector<std::u16string> chunks;
};

// Has to stay above kChunkCases, whose rows copy it: within one source file such objects are
// initialised in the order of their definition.
const std::u16string k16(16, u'a');

// A chunk that would end between the halves of a surrogate pair takes in the second half as well.
// With 15 letters before an emoji, the pair fills units 16 and 17, so the first chunk has 17 units
// and "bc" starts the next.
const ChunkCase kChunkCases[] = {
    {"Empty", "", {}},
    {"SixteenUnits", std::string(16, 'a'), {k16}},
    {"SeventeenUnits", std::string(17, 'a'), {k16, u"a"}},
    {"ThirtyTwoUnits", std::string(32, 'a'), {k16, k16}},
    {"HighSurrogateAtUnitSixteen",
     std::string(15, 'a') + "\U0001F600" + "bc",
     {std::u16string(15, u'a') + u"\U0001F600", u"bc"}},
    {"OneAstralCharacter", "\U0001D11E", {u"\U0001D11E"}},
    {"AstralCharacterEndsTheText",
     std::string(15, 'a') + "\U0001F600",
     {std::u16string(15, u'a') + u"\U0001F600"}},
    // Only surrogate pairs are kept together; a combining mark may travel on its own.
    {"CombiningMarkAcrossTheBoundary",
     std::string(15, 'a') + "e\u0301",
     {std::u16string(15, u'a') + u"e", u"\u0301"}},
    {"IllFormedUtf8BecomesReplacement",
     "a\xFF"
     "b",
     {u"a\uFFFDb"}},
};

class TypeChunks : public ::testing::TestWithParam<ChunkCase> {
 protected:
  sim::Sim sim;
};

TEST_P(TypeChunks, PostsEachChunkOnAKeyDownAndAKeyUpOfTheCarrierKey) {
  AppDelegate::type(GetParam().text, kPid);
  std::vector<sim::PostedEvent> expected;
  for (const auto& chunk : GetParam().chunks)
    for (const auto& event : press(platform::kKeyCodeCarrier, kPid, 0, chunk))
      expected.push_back(event);
  EXPECT_EQ(sim.keyboard->posted, expected);
}

INSTANTIATE_TEST_SUITE_P(Bridge, TypeChunks, ::testing::ValuesIn(kChunkCases), CaseName());

TEST(Type, AnEventThatCannotBeCreatedIsSkippedAndTheRestArePosted) {
  sim::Sim sim;
  // Seventeen units make two chunks and thus four events. Only the first creation fails, so the
  // key-up of the first chunk is still expected, with all 16 units, followed by both events of the
  // second.
  sim.keyboard->failNextCreations = 1;
  AppDelegate::type(std::string(17, 'a'), kPid);
  const auto second = press(platform::kKeyCodeCarrier, kPid, 0, u"a");
  EXPECT_EQ(sim.keyboard->posted,
            (std::vector<sim::PostedEvent>{
                {platform::kKeyCodeCarrier, false, 0, k16, kPid}, second[0], second[1]}));
}

TEST(Key, PostsDownAndUpWithExactlyTheGivenFlags) {
  const struct {
    platform::KeyCode code;
    platform::EventFlags flags;
  } cases[] = {{platform::kKeyCodeLeftArrow, platform::kNoFlags},
               {platform::kKeyCodeC, platform::kCommandFlag}};
  for (const auto& c : cases) {
    // A new simulation for each case starts with an empty list of posted events.
    sim::Sim sim;
    AppDelegate::key(c.code, kPid, c.flags);
    EXPECT_EQ(sim.keyboard->posted, press(c.code, kPid, c.flags)) << c.code;
  }
}

TEST(Key, FlagsDefaultToNone) {
  sim::Sim sim;
  AppDelegate::key(platform::kKeyCodeLeftArrow, kPid);
  EXPECT_EQ(sim.keyboard->posted, press(platform::kKeyCodeLeftArrow, kPid));
}

TEST(Key, AKeyDownThatCannotBeCreatedStillLeavesTheKeyUp) {
  sim::Sim sim;
  // The key-up is created on its own, so it is posted with its flags even though no key-down came
  // before it.
  sim.keyboard->failNextCreations = 1;
  AppDelegate::key(platform::kKeyCodeC, kPid, platform::kCommandFlag);
  EXPECT_EQ(
      sim.keyboard->posted,
      (std::vector<sim::PostedEvent>{press(platform::kKeyCodeC, kPid, platform::kCommandFlag)[1]}));
}

// A process that cannot take keys gets no more after the first: each try may wait for its
// focus, and the caller learns that the keys went nowhere.
TEST(Keystrokes, StopAtTheFirstEventThatDoesNotArriveAndSaySo) {
  for (const bool takesKeys : {true, false}) {
    sim::Sim sim;
    auto app = sim.workspace->launch("com.example.editor");
    app->takesKeys = takesKeys;
    const platform::Pid pid = app->processIdentifier();
    EXPECT_EQ(AppDelegate::type(std::string(40, 'a'), pid), takesKeys);
    // Forty units are chunks of 16, 16 and 8, hence six events. The refused event is recorded too,
    // which is why the count is 1 and not 0 when the application takes no keys.
    EXPECT_EQ(sim.keyboard->posted.size(), takesKeys ? 6u : 1u);
    sim.keyboard->posted.clear();
    EXPECT_EQ(AppDelegate::key(platform::kKeyCodeC, pid, platform::kCommandFlag), takesKeys);
    EXPECT_EQ(sim.keyboard->posted.size(), takesKeys ? 2u : 1u);
  }
}

TEST(Keystrokes, NothingToPostIsNoFailure) {
  sim::Sim sim;
  auto app = sim.workspace->launch("com.example.editor");
  // Events sent to an application that has quit would not arrive, so a true result here can only
  // mean that none was sent.
  app->quit();
  EXPECT_TRUE(AppDelegate::type("", app->processIdentifier()));
  // Both the key-down and the key-up fail to be created. That is not the same as an event that was
  // posted and did not arrive, and does not make the result false.
  sim.keyboard->failNextCreations = 2;
  EXPECT_TRUE(AppDelegate::key(platform::kKeyCodeLeftArrow, app->processIdentifier()));
}

}  // namespace
}  // namespace bridge_test
