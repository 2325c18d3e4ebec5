/*
 * Creates panels and web views as plain objects and plays the events a screen and a user would
 * cause. The factories append what they make to lists in creation order, so the newest is at the
 * back. A panel's frame is stored under its autosave name when the user changes it, and looked up
 * when that name is set.
 */
#include "sim/SimWindowing.h"

#include <algorithm>

namespace sim {

bool SimWebView::postMessage(const nlohmann::json& body, const std::string& name) {
  for (const auto& [handlerName, handler] : configuration.scriptMessageHandlers) {
    if (handlerName != name) continue;
    // The receiver is held weakly. If it is gone the message is dropped, yet the result is true
    // because the name was registered.
    if (auto receiver = handler.lock()) receiver->userContentController({name, body});
    return true;
  }
  return false;
}

void SimPanel::center() {
  frame.x = (SimWindowing::kScreenWidth - frame.width) / 2;
  frame.y = (SimWindowing::kScreenHeight - frame.height) / 2;
  centered = true;
}

void SimPanel::setFrameAutosaveName(const std::string& name) {
  autosaveName = name;
  // With nothing saved under the name, the current frame stays.
  if (auto saved = savedFrames_.find(name); saved != savedFrames_.end()) frame = saved->second;
}

void SimPanel::orderFrontRegardless() {
  visible = true;
  ++orderFrontCount;
}

void SimPanel::userSetsFrame(platform::Rect newFrame) {
  frame.x = newFrame.x;
  frame.y = newFrame.y;
  // The position is taken as given but the size is clamped: with a minimum width of 300, a drag to
  // 200 gives 300.
  frame.width = std::max(newFrame.width, minSize.width);
  frame.height = std::max(newFrame.height, minSize.height);
  // Saved after clamping, so the stored size respects the minimum.
  if (!autosaveName.empty()) savedFrames_[autosaveName] = frame;
}

std::shared_ptr<platform::Panel> SimWindowing::createPanel(const platform::PanelClass& panelClass,
                                                           platform::Rect contentRect,
                                                           unsigned styleMask, int backing,
                                                           bool defer) {
  auto panel =
      std::make_shared<SimPanel>(panelClass, contentRect, styleMask, backing, defer, savedFrames);
  panels.push_back(panel);
  return panel;
}

std::shared_ptr<platform::WebView> SimWindowing::createWebView(
    platform::Rect frame, const platform::WebViewConfiguration& configuration) {
  auto view = std::make_shared<SimWebView>(frame, configuration);
  webViews.push_back(view);
  return view;
}

}  // namespace sim
