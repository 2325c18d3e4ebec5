#include <nlohmann/json.hpp>

#include "ShellFixture.h"

namespace shell_test {
namespace {

using namespace std::string_literals;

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

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenOwnEntries,
    ::testing::Values(Broken{"Empty", "", 1, 1},
                      Broken{"SecondLine", "[\n  {\"text\": x}\n]", 2, 12},
                      Broken{"UnclosedList", "[1,\n2,\n", 3, 1}, Broken{"FirstByte", "x", 1, 1},
                      Broken{"FirstByteOfSeveralLines", "x\n[]\n", 1, 1},
                      Broken{"NoUTF8", "[\"ok\",\n \"\xff\"]", 2, 3},
                      Broken{"NumberBeyondADouble", "[\"ok\",\n 1e400]", 2, 6}),
    CaseName());

// A file that was not read reaches the page as the reason why, for the notice.
TEST_F(OwnEntries, AFileNotReadReachesThePageAsItsReason) {
  platform::FileContents unreadable;
  unreadable.refusal = platform::FileContents::Refusal::unreadable;
  unreadable.reason = "Keine Berechtigung";
  sim.fileManager->refused[kFile] = unreadable;
  EXPECT_EQ(
      handed(),
      nlohmann::json({{"file", kFile},
                      {"refused", {{"kind", "unreadable"}, {"reason", "Keine Berechtigung"}}}}));
}

// Own entries are a few kilobytes: a file of more than a mebibyte is not read at all.
TEST_F(OwnEntries, ALargeFileIsNotRead) {
  sim.fileManager->contents[kFile] = "[" + std::string(1 << 20, ' ') + "]";
  EXPECT_EQ(handed()["refused"], nlohmann::json({{"kind", "tooLarge"}, {"limit", 1 << 20}}));
}

// How deep a value nests: a string or number is 0 deep, an empty list 1.
int depthOf(const nlohmann::json& value) {
  if (!value.is_structured()) return 0;
  int deepest = 0;
  for (const auto& inner : value) deepest = std::max(deepest, depthOf(inner));
  return deepest + 1;
}

constexpr const char* kValid = R"({"group": "G", "name": "gut", "text": "g"})";

// Nesting far deeper than any entry needs costs only the entry it is in: what lies deeper is
// dropped before the value is written into the script, so the entry no longer has a text.
TEST_F(OwnEntries, DeepNestingCostsOnlyItsEntry) {
  const int levels = 100000;
  sim.fileManager->contents[kFile] =
      std::string("[") + kValid + R"(, {"group": "G", "name": "tief", "text": )" +
      std::string(levels, '[') + std::string(levels, ']') + "}, " + kValid + "]";
  const auto value = handed();
  ASSERT_TRUE(value["entries"].is_array()) << value.dump().substr(0, 200);
  ASSERT_EQ(value["entries"].size(), 3u);
  EXPECT_EQ(value["entries"][0], nlohmann::json::parse(kValid));
  EXPECT_EQ(value["entries"][2], nlohmann::json::parse(kValid));
  EXPECT_TRUE(value["entries"][1]["text"].is_array());
  EXPECT_LE(depthOf(value), 16);
  EXPECT_FALSE(value.contains("error"));
}

struct Surrogates {
  const char* name;
  std::string entries;  // JSON text of the list
  nlohmann::json kept;  // the texts of the entries the page receives
  nlohmann::json replaced;
};

class LoneSurrogates : public ShellTable<Surrogates> {};

// An escape of half a surrogate pair names no character: it becomes U+FFFD and the entry
// holding it is named, while every other entry stays as it was.
TEST_P(LoneSurrogates, AreReplacedInTheirEntryAlone) {
  sim.fileManager->contents[kFile] = GetParam().entries;
  launch();
  const auto value = handedTo(*sim.webView());
  ASSERT_TRUE(value.contains("entries")) << value.dump();
  nlohmann::json texts = nlohmann::json::array();
  for (const auto& entry : value["entries"]) texts.push_back(entry["text"]);
  EXPECT_EQ(texts, GetParam().kept);
  EXPECT_EQ(value.value("replaced", nlohmann::json::array()), GetParam().replaced);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoneSurrogates,
    ::testing::Values(
        Surrogates{"High",
                   "[{\"text\": \"a\"},\n {\"text\": \"b\\ud800c\"},\n {\"text\": \"d\"}]",
                   {"a", "b\uFFFDc", "d"},
                   {2}},
        Surrogates{
            "LowAndHighBeforeAPair",
            R"([{"text": "\udc00"}, {"text": "ok"}, {"text": "\uD83D\uD83D\uDE00", "x": ["\ud800"]}])",
            {"\uFFFD", "ok", "\uFFFD\U0001F600"},
            {1, 3}},
        // The parser ends the text at a NUL byte: what follows is not looked at.
        Surrogates{
            "AfterTheEnd", "[{\"text\": \"a\"}]\0[\"\\ud800\"]"s, {"a"}, nlohmann::json::array()},
        Surrogates{"InAName", R"([{"text": "a", "\ud800": 1}])", {"a"}, {1}},
        Surrogates{"PairsAndEscapedBackslashes",
                   R"([{"text": "\uD83D\uDE00"}, {"text": "\\ud800"}])",
                   {"\U0001F600", "\\ud800"},
                   nlohmann::json::array()}),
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
