// The palette's own page in the real web view: the index arrives from the page folder when
// the search wants it, whole emoji sequences are posted, and the user's own entries handed
// over before the page's scripts become entries. Runs on a real display.
#include "WebViewFixture.h"

namespace {

// Drives the page once it has loaded: searches, waits for the index and posts what it found.
constexpr const char* kDriver = R"js(addEventListener("load", () => {
  const post = (m) => window.webkit.messageHandlers.tas.postMessage(m);
  post({ indexLoadedAtStart: Catalog.loaded() });
  const search = document.getElementById("search");
  search.value = "Flagge: Deutschland";
  search.dispatchEvent(new Event("input"));
  Results.whenSettled(() => {
    document.querySelector("#results .entry").click();
    document.querySelector("[aria-label=\"Haken, U+2713\"]").click();
  });
});)js";

constexpr const char* kOwnEntries =
    R"js(window.tasOwnEntries = { file: "entries.json", entries: [{ group: "Eigenes", text: "✓", name: "Haken" }] };)js";

class Palette : public webviewtest::WebView {};

TEST_F(Palette, SearchesItsIndexAndShowsOwnEntries) {
  const std::string page = std::string(TASTOVA_WEB_FOLDER) + "/taskpane.html";
  auto recorder =
      show({{page, [](const std::vector<std::string>& messages) { return messages.size() >= 3; }}},
           {kOwnEntries, kDriver});
  EXPECT_EQ(recorder->messages,
            (std::vector<std::string>{R"(tas {"indexLoadedAtStart":false})",
                                      "tas {\"text\":\"🇩🇪\"}", "tas {\"text\":\"✓\"}"}));
}

}  // namespace
