/*
 * Keeps target on the application last active other than this one, starting from the frontmost and
 * then following activations.
 */
#include "AppDelegate.h"

void AppDelegate::startTargetTracking() {
  const platform::Pid own = platform::ProcessInfo::processInfo().processIdentifier();
  auto& workspace = platform::Workspace::shared();
  if (auto front = workspace.frontmostApplication(); front && front->processIdentifier() != own)
    target = front;
  // Activating this application (its menu, its dialogs) never makes it the target.
  registrations_.push_back(workspace.observeActivations(
      [weak = weak_from_this(), own](std::shared_ptr<platform::RunningApplication> app) {
        if (!app || app->processIdentifier() == own) return;
        // Held weakly, because the delegate owns this registration and a strong capture could keep
        // it alive forever.
        if (auto delegate = weak.lock()) delegate->target = std::move(app);
      }));
}
