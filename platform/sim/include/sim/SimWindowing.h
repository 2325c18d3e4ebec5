/*
 * Keeps windowing state in memory, so a test can read what the program asked for and play the
 * user's part. Calls from the program mostly store their arguments in public fields, where the
 * last value wins, while scripts and subviews pile up in call order. The control-side methods run
 * the other way, bringing in page messages and user resizes. Panels write through a reference to a
 * map of saved frames they don't own, so that map has to outlive them.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Panel.h"

namespace sim {

class SimWebView : public platform::WebView {
 public:
  explicit SimWebView(platform::Rect frame, platform::WebViewConfiguration configuration)
      : frame(frame), configuration(std::move(configuration)) {}
  void setAutoresizingMask(unsigned mask) override { autoresizingMask = mask; }
  void setDrawsBackground(bool draws) override { drawsBackground = draws; }
  // Nothing is read from disk; a second load replaces both values, so only the latest one can be
  // checked.
  void loadFileURL(const std::string& file, const std::string& readAccessFolder) override {
    loadedFile = file;
    readAccess = readAccessFolder;
  }
  // Appended, not overwritten, so order and repeats stay visible. The script isn't run.
  void evaluateJavaScript(const std::string& script) override { scripts.push_back(script); }

  // Control side: the page posts `body` to the handler `name`; false when none is registered.
  bool postMessage(const nlohmann::json& body, const std::string& name = "tas");

  platform::Rect frame;
  platform::WebViewConfiguration configuration;
  unsigned autoresizingMask = 0;
  // Starts true, so a false here proves that setDrawsBackground(false) was called.
  bool drawsBackground = true;
  std::string loadedFile;
  std::string readAccess;
  std::vector<std::string> scripts;
};

class SimPanel : public platform::Panel {
 public:
  // savedFrames is kept by reference, not copied, so a temporary or shorter-lived map must not be
  // passed.
  SimPanel(platform::PanelClass panelClass, platform::Rect contentRect, unsigned styleMask,
           int backing, bool defer, std::map<std::string, platform::Rect>& savedFrames)
      : panelClass(panelClass),
        frame(contentRect),
        styleMask(styleMask),
        backing(backing),
        defer(defer),
        savedFrames_(savedFrames) {}
  void setTitle(const std::string& value) override { title = value; }
  void setLevel(int value) override { level = value; }
  void setHidesOnDeactivate(bool value) override { hidesOnDeactivate = value; }
  void setFloatingPanel(bool value) override { floatingPanel = value; }
  void setBecomesKeyOnlyIfNeeded(bool value) override { becomesKeyOnlyIfNeeded = value; }
  void setCollectionBehavior(unsigned value) override { collectionBehavior = value; }
  void setMinSize(platform::Size value) override { minSize = value; }
  // Held weakly: the panel doesn't keep its delegate alive, and the pointer has to be locked
  // before each use.
  void setDelegate(std::weak_ptr<platform::WindowDelegate> value) override { delegate = value; }
  void center() override;
  void setFrameAutosaveName(const std::string& name) override;
  // The origin is zero wherever the panel stands: a frame 400 wide and 300 high gives {0, 0, 400,
  // 300}.
  platform::Rect contentBounds() const override { return {0, 0, frame.width, frame.height}; }
  void addSubview(std::shared_ptr<platform::WebView> view) override { subviews.push_back(view); }
  bool isVisible() const override { return visible; }
  void orderFrontRegardless() override;
  // Clears visibility alone; key stays as it was, and the delegate isn't told.
  void orderOut() override { visible = false; }
  bool isKeyWindow() const override { return key; }
  // Counts calls, not changes: resigning twice in a row adds two, even though key was already
  // false the second time.
  void resignKeyWindow() override {
    key = false;
    ++resignCount;
  }

  // Control side: the user moves or resizes the panel; it is saved under its autosave name.
  void userSetsFrame(platform::Rect newFrame);

  platform::PanelClass panelClass;
  platform::Rect frame;
  unsigned styleMask;
  int backing;
  bool defer;
  std::string title;
  int level = 0;
  bool hidesOnDeactivate = true;
  bool floatingPanel = false;
  bool becomesKeyOnlyIfNeeded = false;
  unsigned collectionBehavior = 0;
  platform::Size minSize;
  std::weak_ptr<platform::WindowDelegate> delegate;
  bool centered = false;
  std::string autosaveName;
  std::vector<std::shared_ptr<platform::WebView>> subviews;
  bool visible = false;
  bool key = false;
  int resignCount = 0;
  int orderFrontCount = 0;

 private:
  // Panels given the same map share their saved frames, so a later panel can find what an earlier
  // one stored.
  std::map<std::string, platform::Rect>& savedFrames_;
};

class SimWindowing : public platform::Windowing {
 public:
  std::shared_ptr<platform::Panel> createPanel(const platform::PanelClass& panelClass,
                                               platform::Rect contentRect, unsigned styleMask,
                                               int backing, bool defer) override;
  std::shared_ptr<platform::WebView> createWebView(
      platform::Rect frame, const platform::WebViewConfiguration& configuration) override;

  // Control side.
  std::vector<std::shared_ptr<SimPanel>> panels;
  std::vector<std::shared_ptr<SimWebView>> webViews;
  // Frames saved by autosave name, as the user defaults would keep them across runs.
  std::map<std::string, platform::Rect> savedFrames;
  static constexpr double kScreenWidth = 1920;
  static constexpr double kScreenHeight = 1080;
};

}  // namespace sim
