// The web view keeps the page's promises: message bodies arrive as JSON on the named handler
// only, and the page reads and navigates inside its folder only. Runs on a real display.
#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gtk/Shell.h"

namespace {

namespace fs = std::filesystem;

struct Recorder : platform::ScriptMessageHandler {
  void userContentController(const platform::ScriptMessage& message) override {
    messages.push_back(message.name + " " + message.body.dump());
  }
  std::vector<std::string> messages;
};

constexpr const char* kPost =
    "const post = (m) => window.webkit.messageHandlers.tas.postMessage(m);";

class WebView : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(g_dir_make_tmp("webview-XXXXXX", nullptr));
    fs::create_directories(root_ / "web");
    write("secret.txt", "secret");
    write("secret.html",
          std::string("<meta charset=\"utf-8\"><script>") + kPost + "post('escaped');</script>");
    write("web/inside.html",
          std::string("<meta charset=\"utf-8\"><script>") + kPost + R"(post("inside");
        location.href = "../secret.html";
        setTimeout(() => post("stayed"), 500);</script>)");
    write("web/index.html", std::string("<meta charset=\"utf-8\"><script>") + kPost + R"(
        post({text: "ə „x“", back: 2, list: [1, null]});
        try { window.webkit.messageHandlers.other.postMessage("x"); post("other reached"); }
        catch (e) { post("no other handler"); }
        fetch("../secret.txt").then((r) => r.text()).then((t) => post("read " + t),
            () => post("outside unreadable")).then(() => { location.href = "inside.html"; });
        </script>)");
  }
  void TearDown() override { fs::remove_all(root_); }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / name) << text;
  }

  fs::path root_;
};

TEST_F(WebView, DeliversBodiesAndKeepsThePageInItsFolder) {
  auto windowing = gtk::makeWindowing();
  auto panel = windowing->createPanel({}, {0, 0, 360, 620}, platform::style::titled, 2, false);
  auto recorder = std::make_shared<Recorder>();
  platform::WebViewConfiguration configuration;
  configuration.addScriptMessageHandler(recorder, "tas");
  auto web = windowing->createWebView(panel->contentBounds(), configuration);
  panel->addSubview(web);
  panel->orderFrontRegardless();
  web->loadFileURL((root_ / "web" / "index.html").string(), (root_ / "web").string());

  gint64 deadline = g_get_monotonic_time() + 30 * G_USEC_PER_SEC;
  auto done = [&] {
    return !recorder->messages.empty() && recorder->messages.back() == "tas \"stayed\"";
  };
  while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);

  EXPECT_EQ(recorder->messages,
            (std::vector<std::string>{R"(tas {"back":2,"list":[1,null],"text":"ə „x“"})",
                                      R"(tas "no other handler")", R"(tas "outside unreadable")",
                                      R"(tas "inside")", R"(tas "stayed")"}));
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  gtk::initialize(argc, argv);
  return RUN_ALL_TESTS();
}
