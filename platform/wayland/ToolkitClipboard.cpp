// GTK's clipboard on the Wayland display, where the compositor offers no data control.
#include <gtk/gtk.h>
#include <unistd.h>

#include <utility>

#include "PlainText.h"
#include "ToolkitSelection.h"
#include "platform/ReadPasteboardItem.h"
#include "wayland/Pasteboard.h"

namespace wayland {
namespace {

// Serves the clipboard through GTK. While `own_` is set the contents are ours, and reads are
// answered from it without asking GTK; otherwise they wait for the other client. GTK calls back
// into provide() for our bytes, cleared() when our contents are dropped, and ownerChanged() when
// the owner changes. All three get a raw `this`, so the destructor has to detach them.
class ToolkitClipboard : public platform::Pasteboard {
 public:
  ToolkitClipboard() : clipboard_(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD)) {
    ownerChange_ = g_signal_connect(clipboard_, "owner-change", G_CALLBACK(ownerChanged), this);
  }
  ~ToolkitClipboard() override {
    // Disconnected first, so that no owner change reaches an object being destroyed. Clearing then
    // makes GTK drop provide() and cleared(), which hold the same pointer.
    g_signal_handler_disconnect(clipboard_, ownerChange_);
    if (own_) gtk_clipboard_clear(clipboard_);
  }
  ToolkitClipboard(const ToolkitClipboard&) = delete;
  ToolkitClipboard& operator=(const ToolkitClipboard&) = delete;

  // GTK turns the main loop while it waits for another client's bytes.
  std::vector<std::shared_ptr<const platform::PasteboardItem>> items() override {
    if (own_) return {platform::ReadPasteboardItem::of(*own_)};
    auto item = std::make_shared<platform::ReadPasteboardItem>();
    GdkAtom* targets = nullptr;
    gint count = 0;
    // The array and each atom's name are allocated for us and must be freed with g_free.
    if (!gtk_clipboard_wait_for_targets(clipboard_, &targets, &count)) return {};
    for (gint i = 0; i < count; ++i) {
      gchar* name = gdk_atom_name(targets[i]);
      item->add(name, toolkitContents(name));
      g_free(name);
    }
    g_free(targets);
    return {item};
  }

  long changeCount() override { return changeCount_; }

  std::optional<platform::Pid> ownerPid() override {
    if (own_) return getpid();
    return std::nullopt;
  }

  std::optional<std::string> string() override {
    if (own_) return plainTextOf(*own_);
    // GTK converts the text to UTF-8 and returns null if there is none.
    gchar* text = gtk_clipboard_wait_for_text(clipboard_);
    if (!text) return std::nullopt;
    std::string copy = text;
    g_free(text);
    return copy;
  }

  bool offersPlainText() override {
    if (own_) return plainTextOf(*own_).has_value();
    return gtk_clipboard_wait_is_text_available(clipboard_);
  }

  long clearContents() override {
    // GTK expects this call only between setting contents and their being cleared, which is the
    // span `own_` marks.
    if (own_) gtk_clipboard_clear(clipboard_);
    own_.reset();
    // Callbacks may count the same clearing as well, so rely on the count differing, not on a step
    // of one.
    return ++changeCount_;
  }

  bool setString(const std::string& text) override { return writeItems({plainTextItem(text)}); }

  // The clipboard holds one item: the first is offered, the others have no place in it.
  bool writeItems(const std::vector<platform::PasteboardItemData>& items) override {
    if (items.empty()) {
      clearContents();
      return true;
    }
    std::vector<GtkTargetEntry> entries;
    // The entry's number is its index in the item, which provide() gets back. For a plain text, a
    // request for UTF8_STRING arrives as index 1.
    for (std::size_t i = 0; i < items.front().size(); ++i)
      entries.push_back(
          {const_cast<gchar*>(items.front()[i].first.c_str()), 0, static_cast<guint>(i)});
    // Setting new contents makes GTK call cleared() for our old ones. The flag keeps that from
    // being taken for another client's takeover and counted.
    replacing_ = true;
    const bool set = gtk_clipboard_set_with_data(
        clipboard_, entries.data(), static_cast<guint>(entries.size()), provide, cleared, this);
    replacing_ = false;
    if (!set) return false;
    // A copy in the same order as the entries, since provide() looks bytes up by index after the
    // caller's items may be gone.
    own_ = items.front();
    ++changeCount_;
    return true;
  }

 private:
  static void provide(GtkClipboard*, GtkSelectionData* selection, guint index, gpointer data) {
    auto* self = static_cast<ToolkitClipboard*>(data);
    // Returning without setting data leaves the request unanswered with contents.
    if (!self->own_ || index >= self->own_->size()) return;
    const auto& [type, bytes] = (*self->own_)[index];
    // Format 8 means plain bytes; the length is passed along, so a zero byte does not end them.
    gtk_selection_data_set(selection, gdk_atom_intern(type.c_str(), FALSE), 8,
                           reinterpret_cast<const guchar*>(bytes.data()),
                           static_cast<gint>(bytes.size()));
  }

  // Another client took the clipboard, unless we are replacing our own contents.
  static void cleared(GtkClipboard*, gpointer data) {
    auto* self = static_cast<ToolkitClipboard*>(data);
    if (self->replacing_) return;
    self->own_.reset();
    ++self->changeCount_;
  }

  // Our own writes are counted as they are made: the compositor's echo of one is no change.
  static void ownerChanged(GtkClipboard*, GdkEvent*, gpointer data) {
    auto* self = static_cast<ToolkitClipboard*>(data);
    if (!self->own_) ++self->changeCount_;
  }

  GtkClipboard* clipboard_;
  gulong ownerChange_ = 0;
  std::optional<platform::PasteboardItemData> own_;
  bool replacing_ = false;
  long changeCount_ = 0;
};

}  // namespace

std::shared_ptr<platform::Pasteboard> makeToolkitPasteboard() {
  return std::make_shared<ToolkitClipboard>();
}

}  // namespace wayland
