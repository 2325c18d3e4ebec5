#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// A message the page posted to a named handler; `body` is whatever value the page passed.
struct ScriptMessage {
  std::string name;
  nlohmann::json body;
};

class ScriptMessageHandler {
 public:
  virtual ~ScriptMessageHandler() = default;
  // Called on the main thread, one message at a time, in the order the page posted them.
  virtual void userContentController(const ScriptMessage& message) = 0;
};

struct WebViewConfiguration {
  // Handlers by name, registered before the page's first script runs.
  std::vector<std::pair<std::string, std::weak_ptr<ScriptMessageHandler>>> scriptMessageHandlers;

  // Scripts run in the page before its own, in this order.
  std::vector<std::string> userScripts;

  void addScriptMessageHandler(std::weak_ptr<ScriptMessageHandler> handler, std::string name) {
    scriptMessageHandlers.emplace_back(std::move(name), std::move(handler));
  }
  void addUserScript(std::string source) { userScripts.push_back(std::move(source)); }
};

inline constexpr unsigned kAutoresizeWidthSizable = 2;
inline constexpr unsigned kAutoresizeHeightSizable = 16;

class WebView {
 public:
  virtual ~WebView() = default;
  virtual void setAutoresizingMask(unsigned mask) = 0;
  // False: the view paints no background, so the window's own shows where the page is clear.
  virtual void setDrawsBackground(bool draws) = 0;
  // Loads a local page; the page may read files inside `readAccessFolder` only.
  virtual void loadFileURL(const std::string& file, const std::string& readAccessFolder) = 0;
  // Runs `script` in the page asynchronously; the outcome is not reported.
  virtual void evaluateJavaScript(const std::string& script) = 0;
};

}  // namespace platform
