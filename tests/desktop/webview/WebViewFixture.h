// Shows a page of a private folder in a real web view, recording what the page posts.
#pragma once

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gtk/Application.h"
#include "gtk/Windowing.h"
#include "posix/Posix.h"

namespace webviewtest {

namespace fs = std::filesystem;

struct Recorder : platform::ScriptMessageHandler {
  void userContentController(const platform::ScriptMessage& message) override {
    messages.push_back(message.name + " " + message.body.dump());
  }
  std::vector<std::string> messages;
};

// Whether a step is done, judged by the messages so far.
using Done = std::function<bool(const std::vector<std::string>&)>;

class WebView : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(g_dir_make_tmp("webview-XXXXXX", nullptr));
    fs::create_directories(root_ / "web");
  }
  void TearDown() override { fs::remove_all(root_); }
  void write(const std::string& name, const std::string& text) {
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name, std::ios::binary) << text;
  }

  struct Step {
    std::string page;  // relative to the root; its own folder is the one the page may read
    Done done;
  };

  // Shows each page in turn in one view, running the loop until its step is done; the user
  // scripts run in each page before its own.
  std::shared_ptr<Recorder> show(const std::vector<Step>& steps,
                                 const std::vector<std::string>& userScripts = {}) {
    // The panel never takes the keyboard from another window here, nor saves its frame.
    auto windowing = gtk::makeWindowing(
        {{[](GtkWindow*) { return std::optional<std::uint64_t>(); }, [](std::uint64_t) {}},
         posix::makeUserDefaults(root_ / "defaults.json"),
         std::make_shared<platform::ActivationPolicy>(platform::ActivationPolicy::regular)},
        gtk::makeLiveWebViews());
    auto panel = windowing->createPanel({}, {0, 0, 360, 620}, platform::style::titled, 2, false);
    auto recorder = std::make_shared<Recorder>();
    platform::WebViewConfiguration configuration;
    configuration.addScriptMessageHandler(recorder, "tas");
    for (const std::string& script : userScripts) configuration.addUserScript(script);
    auto web = windowing->createWebView(panel->contentBounds(), configuration);
    panel->addSubview(web);
    panel->orderFrontRegardless();
    for (const Step& step : steps) {
      fs::path page = root_ / step.page;
      web->loadFileURL(page.string(), page.parent_path().string());
      gint64 deadline = g_get_monotonic_time() + 30 * G_USEC_PER_SEC;
      while (!step.done(recorder->messages) && g_get_monotonic_time() < deadline)
        g_main_context_iteration(nullptr, TRUE);
    }
    return recorder;
  }

  fs::path root_;
};

}  // namespace webviewtest
