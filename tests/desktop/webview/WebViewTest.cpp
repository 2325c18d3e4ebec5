// The web view keeps the page's promises: message bodies arrive as JSON on the named handler
// only, lone surrogates as U+FFFD, and the page reads and navigates inside its folder only. Runs on
// a real display.
#include "WebViewFixture.h"

namespace {

using webviewtest::Recorder;

constexpr const char* kPost =
    "const post = (m) => window.webkit.messageHandlers.tas.postMessage(m);";

class Messages : public webviewtest::WebView {
 protected:
  // The base class goes first because it makes root_, which write() needs. The secret files lie in
  // the root itself, one level above web/, the folder the page may read.
  void SetUp() override {
    WebView::SetUp();
    write("secret.txt", "secret");
    write("secret.html",
          std::string("<meta charset=\"utf-8\"><script>") + kPost + "post('escaped');</script>");
    // If the navigation went through, secret.html would post "escaped". A refused one leaves this
    // page and its timer alive, so "stayed" arrives after half a second.
    write("web/inside.html",
          std::string("<meta charset=\"utf-8\"><script>") + kPost + R"(post("inside");
        location.href = "../secret.html";
        setTimeout(() => post("stayed"), 500);</script>)");
    write("web/index.html", std::string("<meta charset=\"utf-8\"><script>") + kPost + R"(
        post({text: "ə „x“", back: 2, list: [1, null]});
        post({text: "\\ud800 \udc00\ud83d\ude00\ud800", open: "\ud83d"});
        try { window.webkit.messageHandlers.other.postMessage("x"); post("other reached"); }
        catch (e) { post("no other handler"); }
        fetch("../secret.txt").then((r) => r.text()).then((t) => post("read " + t),
            () => post("outside unreadable")).then(() => { location.href = "inside.html"; });
        </script>)");
  }
};

TEST_F(Messages, DeliversBodiesAndKeepsThePageInItsFolder) {
  auto recorder = show({{"web/index.html", [](const std::vector<std::string>& messages) {
                           return !messages.empty() && messages.back() == "tas \"stayed\"";
                         }}});
  // Keys come out in alphabetical order, not as posted. Comparing the whole list also rules out
  // "other reached", a read secret and "escaped".
  EXPECT_EQ(recorder->messages,
            (std::vector<std::string>{R"(tas {"back":2,"list":[1,null],"text":"ə „x“"})",
                                      R"(tas {"open":"�","text":"\\ud800 �😀�"})",
                                      R"(tas "no other handler")", R"(tas "outside unreadable")",
                                      R"(tas "inside")", R"(tas "stayed")"}));
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  gtk::initialize(argc, argv);
  return RUN_ALL_TESTS();
}
