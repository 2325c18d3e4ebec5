#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

// The palette's frame as the user defaults keep it, and made to fit the screens of this run.
namespace gtk {

// "x y width height"; nothing unless the text is four finite numbers with a positive size.
std::optional<platform::Rect> frameFromText(const std::string& text);
std::string textOfFrame(platform::Rect frame);

// `frame` no smaller than `minimum` and, as far as there is room, inside the work area it
// overlaps most; the first area (the primary monitor's) when it overlaps none.
platform::Rect fitFrame(platform::Rect frame, const std::vector<platform::Rect>& workAreas,
                        platform::Size minimum);

}  // namespace gtk
