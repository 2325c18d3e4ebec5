// The sim's keyboard, typing in bursts as a desktop layer does, keeps the promises of every
// keyboard layer.
#include "contract/KeyboardContract.h"
#include "sim/Sim.h"
#include "typing/Characters.h"

namespace {

// A text field as far as typing goes: text goes in at the caret, Left moves it back.
struct Field {
  std::u16string text;
  std::size_t caret = 0;
  void take(const sim::PostedEvent& event) {
    if (!event.keyDown) return;
    if (event.code == platform::kKeyCodeCarrier) {
      text.insert(caret, event.unicode);
      caret += event.unicode.size();
    } else if (event.code == platform::kKeyCodeLeftArrow && caret > 0) {
      caret -= (caret >= 2 && (text[caret - 1] & 0xFC00) == 0xDC00) ? 2 : 1;
    }
  }
};

struct SimKeyboardHarness {
  static constexpr bool kHasTerminals = false;
  sim::Sim sim;
  std::map<platform::Pid, std::shared_ptr<Field>> fields;

  SimKeyboardHarness() { sim.keyboard->eventsPerBurst = 64; }
  platform::KeyboardEvents& keyboard() { return *sim.keyboard; }
  platform::Pid openField() {
    auto app = sim.workspace->launch("org.example.field");
    auto field = std::make_shared<Field>();
    app->onKeyEvent = [field](const sim::PostedEvent& event) { field->take(event); };
    sim.workspace->activate(app);
    fields[app->processIdentifier()] = field;
    return app->processIdentifier();
  }
  platform::Pid openTerminal() { return 0; }
  bool interrupted(platform::Pid) { return false; }
  // As a field shows its units: a lone surrogate is no character.
  std::string held(platform::Pid pid) {
    std::u16string shown;
    for (char32_t c : typing::characters(fields.at(pid)->text).text) {
      if (c >= 0x10000) {
        shown += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        shown += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        shown += static_cast<char16_t>(c);
      }
    }
    return contract::keyboard::utf8(shown);
  }
  void closeTarget(platform::Pid pid) { sim.workspace->application(pid)->quit(); }
  std::string keymap() { return {}; }
  void dropKeyboard() { sim.keyboard->end(); }
  bool runUntil(const std::function<bool()>& done) {
    for (int turn = 0; turn < 100000 && !done(); ++turn) sim.advance(0.001);
    return done();
  }
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Sim, KeyboardContract, SimKeyboardHarness);
}  // namespace contract
