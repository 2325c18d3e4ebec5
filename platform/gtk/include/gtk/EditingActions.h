#pragma once

#include <memory>
#include <string>

namespace gtk {

// The web views alive, oldest first; the windowing adds each view it makes.
class LiveWebViews;
std::shared_ptr<LiveWebViews> makeLiveWebViews();

// Runs an editing action of the menus ("copy:", "paste:", …) in the live web view whose
// window is active, if any.
void sendEditingAction(LiveWebViews& views, const std::string& action);

}  // namespace gtk
