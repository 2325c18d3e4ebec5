#include <nlohmann/json.hpp>

#include "ShellFixture.h"

namespace shell_test {
namespace {

constexpr const char* kFile = "/home/sim/.config/tastova/entries.json";
constexpr const char* kPrefix = "window.tasOwnEntries = ";

// The value the page receives, read back from the script the web view was given.
nlohmann::json handedTo(sim::SimWebView& page) {
  const auto& scripts = page.configuration.userScripts;
  if (scripts.empty()) return nullptr;
  EXPECT_EQ(scripts.size(), 1u);
  const std::string& script = scripts.front();
  const std::string prefix = kPrefix;
  EXPECT_EQ(script.rfind(prefix, 0), 0u) << script;
  EXPECT_EQ(script.back(), ';');
  return nlohmann::json::parse(script.substr(prefix.size(), script.size() - prefix.size() - 1));
}

class OwnEntries : public Shell {
 protected:
  nlohmann::json handed() {
    launch();
    return handedTo(*sim.webView());
  }
};

TEST_F(OwnEntries, NoFileGivesThePageNothing) { EXPECT_EQ(handed(), nullptr); }

TEST_F(OwnEntries, TheFileReachesThePageAsItStands) {
  sim.fileManager->contents[kFile] =
      R"([{"group": "Eigenes", "text": "✓", "name": "Haken"},
          {"group": "HTML", "name": "fett", "open": "<b>", "close": "</b>"}])";
  const auto value = handed();
  EXPECT_EQ(value["file"], kFile);
  EXPECT_EQ(value["entries"], nlohmann::json::parse(sim.fileManager->contents[kFile]));
  EXPECT_FALSE(value.contains("error"));
}

struct Broken {
  const char* name;
  const char* text;
  int line;
  int column;
};

class BrokenOwnEntries : public ShellTable<Broken> {};

// Where the parser stopped, so that the notice can send the user to the line.
TEST_P(BrokenOwnEntries, NameTheLineAndColumnWhereTheFileStopsBeingJSON) {
  sim.fileManager->contents[kFile] = GetParam().text;
  launch();
  const auto value = handedTo(*sim.webView());
  EXPECT_EQ(value["file"], kFile);
  EXPECT_FALSE(value.contains("entries"));
  EXPECT_EQ(value["error"]["line"], GetParam().line);
  EXPECT_EQ(value["error"]["column"], GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenOwnEntries,
                         ::testing::Values(Broken{"Empty", "", 1, 1},
                                           Broken{"SecondLine", "[\n  {\"text\": x}\n]", 2, 12},
                                           Broken{"UnclosedList", "[1,\n2,\n", 3, 1},
                                           Broken{"FirstByte", "x", 1, 1},
                                           Broken{"NoUTF8", "[\"ok\",\n \"\xff\"]", 2, 3}),
                         CaseName());

// A configuration folder whose name is no UTF-8 still lets the palette start, and the
// notice names the folder as near as it can.
TEST_F(OwnEntries, AFolderNameThatIsNoUTF8StillReachesThePage) {
  sim.fileManager->support = "/home/\xff";
  sim.fileManager->contents["/home/\xff/entries.json"] = "[]";
  const auto value = handed();
  EXPECT_EQ(value["file"], "/home/\xEF\xBF\xBD/entries.json");
  EXPECT_EQ(value["entries"], nlohmann::json::array());
}

}  // namespace
}  // namespace shell_test
