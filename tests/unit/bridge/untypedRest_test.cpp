// Text the keyboard took but could not type: what reached the target stays there, only the
// rest goes to the pasteboard, with a notice and a log line that say it is the rest.
#include <gtest/gtest.h>

#include <functional>

#include "unit/bridge/BridgeFixture.h"
#include "unit/shell/ShellFixture.h"

namespace {

using Items = std::vector<platform::PasteboardItemData>;

struct StopCase {
  const char* name;
  // Typing in bursts: the layer takes the whole text and types it over several turns.
  bool inBursts;
  // What stops the typing once the target has some of the text.
  std::function<void(sim::Sim&, sim::SimRunningApplication&)> stop;
};

const StopCase kStops[] = {
    {"TargetQuitMidText", true, [](sim::Sim&, sim::SimRunningApplication& app) { app.quit(); }},
    {"LayerEndedMidText", true,
     [](sim::Sim& sim, sim::SimRunningApplication&) { sim.keyboard->end(); }},
    {"RefusedAfterTheFirstChunk", false,
     [](sim::Sim&, sim::SimRunningApplication& app) { app.takesKeys = false; }},
};

class UntypedRest : public shell_test::ShellTable<StopCase> {
 protected:
  UntypedRest() {
    launch();
    delegate->target = target;
  }
  std::shared_ptr<sim::SimRunningApplication> target = sim.workspace->launch("com.example.editor");
};

TEST_P(UntypedRest, OnlyTheRestIsCopiedWithItsNoticeAndLogLine) {
  const StopCase& c = GetParam();
  if (c.inBursts) sim.keyboard->eventsPerBurst = 2;
  const std::string text = "Grüße aus der Ferne, ə → „vier“ Stücke Text";
  // After the first chunk's key-up: the chunk is typed whole.
  target->onKeyEvent = [&](const sim::PostedEvent& event) {
    if (!event.keyDown) c.stop(sim, *target);
  };
  sim.pasteboard->setContents({{{"public.html", "<i>alt</i>"}}});
  sim.webView()->scripts.clear();

  delegate->insert(text, 2);
  sim.advance(1);

  const std::string typed = sim.keyboard->typedText(target->processIdentifier());
  ASSERT_FALSE(typed.empty());
  ASSERT_LT(typed.size(), text.size());
  const std::string rest = text.substr(typed.size());
  EXPECT_EQ(sim.pasteboard->contents(), (Items{{{sim::kPlainTextType, rest}}}));
  EXPECT_EQ(sim.webView()->scripts,
            std::vector<std::string>{bridge_test::noticeScript(
                "[\"Nicht alles getippt, der Rest ist kopiert – mit Strg+V einfügen: \",\"" + rest +
                "\"]")});
  const auto lines = sim.systemLog->lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Tastova: Nicht alles getippt, der Rest ist kopiert – mit Strg+V einfügen: " +
                          rest),
            lines.end());
  for (const auto& event : sim.keyboard->posted) EXPECT_NE(event.code, platform::kKeyCodeLeftArrow);
}

INSTANTIATE_TEST_SUITE_P(Bridge, UntypedRest, ::testing::ValuesIn(kStops), test_common::CaseName());

}  // namespace
