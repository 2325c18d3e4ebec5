#pragma once

#include <memory>

#include "platform/Panel.h"
#include "platform/Workspace.h"

namespace bridge {

// Wait between activating the target and the first keystroke it is sent.
inline constexpr double kKeystrokeDelay = 0.06;

// Whether `app` is there to receive keystrokes.
bool isLive(const std::shared_ptr<platform::RunningApplication>& app);

// Lets the palette give up key status, if it has it, and activates `app`, so that the
// keystrokes that follow land in `app` and the palette never takes focus.
void handOver(platform::Panel* palette, platform::RunningApplication& app);

}  // namespace bridge
