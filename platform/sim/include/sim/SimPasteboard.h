#pragma once

#include <set>
#include <utility>

#include "platform/Accessibility.h"
#include "platform/Pasteboard.h"

namespace sim {

inline constexpr const char* kPlainTextType = "public.utf8-plain-text";

// An in-memory clipboard whose change count rises on every change. What the application
// writes is owned by its process.
class SimPasteboard : public platform::Pasteboard {
 public:
  std::vector<std::shared_ptr<const platform::PasteboardItem>> items() override;
  long changeCount() override { return changeCount_; }
  std::optional<platform::Pid> ownerPid() override { return owner_; }
  std::optional<std::string> string() override;
  bool offersPlainText() override;
  long clearContents() override;
  bool setString(const std::string& text) override;
  bool writeItems(const std::vector<platform::PasteboardItemData>& items) override;

  // Control side: what another application puts there (`owner`: its process, none when the
  // platform could not tell), and what is there now.
  void setContents(std::vector<platform::PasteboardItemData> items,
                   std::optional<platform::Pid> owner = std::nullopt);
  const std::vector<platform::PasteboardItemData>& contents() const { return contents_; }
  // (item index, type) pairs whose data cannot be read; an unreadable plain text is no string.
  std::set<std::pair<std::size_t, std::string>> unreadable;
  // …and those too large or too slow to read, as a platform's budget leaves them out.
  std::set<std::pair<std::size_t, std::string>> overBudget;

 private:
  std::vector<platform::PasteboardItemData> contents_;
  long changeCount_ = 0;
  std::optional<platform::Pid> owner_;
};

class SimAccessibility : public platform::Accessibility {
 public:
  bool isProcessTrusted() override { return trusted; }
  bool isProcessTrustedWithPrompt() override {
    ++prompts;
    return trusted;
  }
  bool reachesEveryApplication() override { return reachesEverything; }
  platform::PermissionSettings permissionSettings() override { return settings; }
  std::string untrustedReason() override { return reason; }
  std::string pasteByHand() override { return pasteKeys; }

  bool trusted = true;
  bool reachesEverything = true;
  int prompts = 0;
  std::string reason = "Bedienungshilfen fehlen";
  std::string pasteKeys;
  platform::PermissionSettings settings;
};

}  // namespace sim
