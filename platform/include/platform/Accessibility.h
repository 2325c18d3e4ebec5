#pragma once

namespace platform {

// Whether this process may post keyboard events to other applications.
class Accessibility {
 public:
  virtual ~Accessibility() = default;
  virtual bool isProcessTrusted() = 0;
  // Same answer; when not trusted, the system asks the user to grant the permission.
  virtual bool isProcessTrustedWithPrompt() = 0;

  static Accessibility& shared();
};

}  // namespace platform
