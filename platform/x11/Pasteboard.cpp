// The general pasteboard as the X11 CLIPBOARD selection.
#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>
#include <unistd.h>

#include "ClientPid.h"
#include "Latin1.h"
#include "SelectionOwner.h"
#include "SelectionReader.h"
#include "XDisplay.h"
#include "XEventSource.h"
#include "platform/ReadPasteboardItem.h"
#include "x11/Pasteboard.h"

namespace x11 {
namespace {

// An owner that has not given its plain text within this long is taken to have none.
constexpr std::chrono::milliseconds kPlainTextTimeout{1000};
// The whole snapshot of every target, while the main loop stands still: about twice the 0.24 s
// a wrap waits anyway. An owner on an idle machine hands over all its targets in milliseconds,
// 20 MB in about 0.1 s, but many times slower on a busy one; targets that miss it are left out
// and named, so that the user learns what a wrap could not put back.
constexpr std::chrono::milliseconds kSnapshotTime{500};

// The plain text that string() reads, in the order it asks; STRING, in Latin-1, comes last.
constexpr const char* kTextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8"};

bool isTextTarget(const std::string& name) {
  for (const char* each : kTextTargets)
    if (name == each) return true;
  return name == "STRING";
}

// The atoms of a TARGETS answer.
std::vector<Atom> atomsOf(const x11::Conversion& targets) {
  const auto* atoms = reinterpret_cast<const unsigned long*>(targets.bytes.data());
  return {atoms, atoms + targets.bytes.size() / sizeof(long)};
}

// Targets that describe the selection rather than hold its contents.
bool isMetaTarget(const std::string& name) {
  static const char* const meta[] = {"TARGETS",        "MULTIPLE", "TIMESTAMP",
                                     "SAVE_TARGETS",   "DELETE",   "INSERT_SELECTION",
                                     "INSERT_PROPERTY"};
  for (const char* each : meta)
    if (name == each) return true;
  return false;
}

class Clipboard : public platform::Pasteboard {
 public:
  explicit Clipboard(OwnedAtEnd atEnd) : display_(x11::openDisplay()), atEnd_(std::move(atEnd)) {
    if (!display_) return;
    Display* display = display_.get();
    clipboard_ = x11::atom(display, "CLIPBOARD");
    window_ = XCreateSimpleWindow(display, XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window_, PropertyChangeMask);
    int error = 0;
    if (XFixesQueryExtension(display, &fixesEvent_, &error))
      XFixesSelectSelectionInput(display, XDefaultRootWindow(display), clipboard_,
                                 XFixesSetSelectionOwnerNotifyMask |
                                     XFixesSelectionWindowDestroyNotifyMask |
                                     XFixesSelectionClientCloseNotifyMask);
    owner_.emplace(display);
    watch_.emplace(display, [this](XEvent& event) { handle(event); });
  }
  ~Clipboard() override {
    if (!display_ || !atEnd_) return;
    watch_->drain();
    if (const auto* own = ownContents()) atEnd_(*own);
  }
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;

  std::vector<std::shared_ptr<const platform::PasteboardItem>> items() override {
    if (!display_) return {};
    watch_->drain();
    if (const auto* own = ownContents()) {
      return {platform::ReadPasteboardItem::of(*own)};
    }
    auto reader = read(kSnapshotTime);
    auto targets = reader.convert(x11::atom(display_.get(), "TARGETS"));
    if (!targets || targets->format != 32) return {};
    auto item = std::make_shared<platform::ReadPasteboardItem>();
    for (const Atom target : atomsOf(*targets)) {
      const std::string name = x11::atomName(display_.get(), target);
      if (name.empty() || isMetaTarget(name)) continue;
      // Past the deadline the later targets are left out without being asked for.
      auto data = reader.convert(target);
      if (reader.ranOut())
        item->leaveOut(name);
      else
        item->add(name, data && data->format == 8 ? std::optional(data->bytes) : std::nullopt);
    }
    return {item};
  }

  long changeCount() override {
    if (display_) watch_->drain();
    return changeCount_;
  }

  std::optional<platform::Pid> ownerPid() override {
    if (!display_) return std::nullopt;
    const Window owner = XGetSelectionOwner(display_.get(), clipboard_);
    if (owner == None) return std::nullopt;
    if (owner == window_) return getpid();
    return x11::clientPid(display_.get(), owner);
  }

  std::optional<std::string> string() override {
    if (!display_) return std::nullopt;
    watch_->drain();
    if (const auto* own = ownContents()) {
      for (const char* wanted : kTextTargets)
        for (const auto& [type, bytes] : *own)
          if (type == wanted) return bytes;
      return std::nullopt;
    }
    auto reader = read(kPlainTextTimeout);
    for (const char* type : kTextTargets)
      if (auto text = reader.convert(x11::atom(display_.get(), type))) return text->bytes;
    if (auto text = reader.convert(XA_STRING)) return fromLatin1(text->bytes);
    textRanOut_ = reader.ranOut() ? std::optional(changeCount_) : std::nullopt;
    return std::nullopt;
  }

  bool offersPlainText() override {
    if (!display_) return false;
    watch_->drain();
    if (const auto* own = ownContents()) {
      for (const auto& [type, bytes] : *own)
        if (isTextTarget(type)) return true;
      return false;
    }
    if (XGetSelectionOwner(display_.get(), clipboard_) == None) return false;
    // An owner whose text did not come in time is not waited for a second time.
    if (textRanOut_ == changeCount_) return true;
    auto reader = read(kPlainTextTimeout);
    auto targets = reader.convert(x11::atom(display_.get(), "TARGETS"));
    // An owner that does not answer in time may well have text.
    if (!targets || targets->format != 32) return reader.ranOut();
    for (const Atom target : atomsOf(*targets))
      if (isTextTarget(x11::atomName(display_.get(), target))) return true;
    return false;
  }

  long clearContents() override {
    if (!display_) return changeCount_;
    owner_->withdraw();
    XSetSelectionOwner(display_.get(), clipboard_, None, CurrentTime);
    return changeCount();
  }

  bool setString(const std::string& text) override {
    platform::PasteboardItemData item{
        {"UTF8_STRING", text}, {"text/plain;charset=utf-8", text}, {"TEXT", text}};
    if (auto narrow = latin1(text)) item.emplace_back("STRING", *narrow);
    return writeItems({item});
  }

  // The selection holds one item: the first is offered, the others have no place in it.
  bool writeItems(const std::vector<platform::PasteboardItemData>& items) override {
    if (!display_) return false;
    if (items.empty()) {
      clearContents();
      return true;
    }
    const Time now = x11::serverTime(display_.get(), window_);
    owner_->offer(items.front(), now);
    XSetSelectionOwner(display_.get(), clipboard_, window_, now);
    const bool owning = XGetSelectionOwner(display_.get(), clipboard_) == window_;
    if (!owning) owner_->withdraw();
    watch_->drain();
    return owning;
  }

 private:
  const platform::PasteboardItemData* ownContents() const {
    return XGetSelectionOwner(display_.get(), clipboard_) == window_ ? owner_->offered() : nullptr;
  }

  // A reading of the clipboard that serves requests to this process while it waits.
  x11::SelectionReader read(std::chrono::milliseconds within) {
    return x11::SelectionReader(display_.get(), clipboard_,
                                x11::SelectionReader::Clock::now() + within,
                                [this](XEvent& event) { handle(event); });
  }

  void handle(XEvent& event) {
    if (event.type == fixesEvent_ + XFixesSelectionNotify) {
      if (reinterpret_cast<XFixesSelectionNotifyEvent&>(event).selection == clipboard_)
        ++changeCount_;
    } else if (event.type == SelectionRequest) {
      owner_->answer(event.xselectionrequest);
    } else if (event.type == SelectionClear && event.xselectionclear.selection == clipboard_) {
      owner_->withdraw();
    } else {
      owner_->handle(event);
    }
  }

  x11::DisplayPtr display_;
  OwnedAtEnd atEnd_;
  Atom clipboard_ = None;
  Window window_ = None;
  int fixesEvent_ = -1000;
  long changeCount_ = 0;
  // The change count of contents whose text string() gave up waiting for.
  std::optional<long> textRanOut_;
  std::optional<x11::SelectionOwner> owner_;
  std::optional<x11::EventWatch> watch_;
};

}  // namespace

std::shared_ptr<platform::Pasteboard> makePasteboard(OwnedAtEnd atEnd) {
  return std::make_shared<Clipboard>(std::move(atEnd));
}

}  // namespace x11
