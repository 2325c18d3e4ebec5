#pragma once

namespace platform {

// Whether this process may post keyboard events to other applications.
class Accessibility {
 public:
  virtual ~Accessibility() = default;
  virtual bool isProcessTrusted() = 0;
  // Same answer; when not trusted, the system asks the user to grant the permission.
  virtual bool isProcessTrustedWithPrompt() = 0;
  // Whether trust, where granted, reaches every application's windows; false where some are
  // out of reach whatever the user grants (native windows of a Wayland desktop that offers
  // no way to type into them).
  virtual bool reachesEveryApplication() { return true; }

  static Accessibility& shared();
};

}  // namespace platform
