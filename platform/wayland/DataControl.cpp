// The clipboard of a wlroots session, through the data-control protocol. The change count
// follows the compositor's selection events, ours included.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "Connection.h"
#include "DataSource.h"
#include "Offer.h"
#include "PlainText.h"
#include "ToolkitSelection.h"
#include "Transfer.h"
#include "platform/ReadPasteboardItem.h"
#include "wayland/Pasteboard.h"

namespace wayland {
namespace {

using Clock = std::chrono::steady_clock;

// An owner that has not given its plain text within this long is taken to have none.
constexpr std::chrono::milliseconds kPlainTextTimeout{1000};
// The whole snapshot of every type, while the main loop stands still, as on X11: types that
// miss it are left out, and named as such. Our own GTK could not answer while it stands still:
// what it holds is read from it directly.
constexpr std::chrono::milliseconds kSnapshotTime{500};
// The keeper takes the clipboard over in a few hundredths of a second; one that has not by
// then is not waited for any longer.
constexpr std::chrono::milliseconds kTakeoverTime{2000};

class DataControlPasteboard : public platform::Pasteboard {
 public:
  DataControlPasteboard(std::shared_ptr<Connection> connection, OwnedAtEnd atEnd)
      : connection_(std::move(connection)),
        atEnd_(std::move(atEnd)),
        device_(zwlr_data_control_manager_v1_get_data_device(connection_->dataControl(),
                                                             connection_->seat())) {
    static const zwlr_data_control_device_v1_listener listener{
        [](void* self, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
          static_cast<DataControlPasteboard*>(self)->introduced(offer);
        },
        [](void* self, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
          static_cast<DataControlPasteboard*>(self)->selected(offer);
        },
        [](void* self, zwlr_data_control_device_v1*) {
          static_cast<DataControlPasteboard*>(self)->finished();
        },
        [](void* self, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
          static_cast<DataControlPasteboard*>(self)->primarySelected(offer);
        },
    };
    zwlr_data_control_device_v1_add_listener(device_, &listener, this);
    connection_->roundtrip();
  }

  ~DataControlPasteboard() override {
    if (own_ && atEnd_ && atEnd_(own_->item())) awaitTakeover();
    own_.reset();
    current_.reset();
    incoming_.reset();
    if (device_) zwlr_data_control_device_v1_destroy(device_);
    connection_->flush();
  }
  DataControlPasteboard(const DataControlPasteboard&) = delete;
  DataControlPasteboard& operator=(const DataControlPasteboard&) = delete;

  std::vector<std::shared_ptr<const platform::PasteboardItem>> items() override {
    connection_->roundtrip();
    if (own_) return {platform::ReadPasteboardItem::of(own_->item())};
    if (!current_) return {};
    auto item = std::make_shared<platform::ReadPasteboardItem>();
    const auto deadline = Clock::now() + kSnapshotTime;
    const bool toolkits = toolkitOwnsClipboard();
    for (const auto& type : current_->types) {
      auto bytes = toolkits ? toolkitContents(type) : receive(type, deadline);
      if (!bytes && Clock::now() >= deadline)
        item->leaveOut(type);
      else
        item->add(type, std::move(bytes));
    }
    return {item};
  }

  long changeCount() override {
    connection_->roundtrip();
    return changeCount_;
  }

  // The protocol names no client; only our own contents have a known owner.
  std::optional<platform::Pid> ownerPid() override {
    connection_->roundtrip();
    if (own_) return getpid();
    return std::nullopt;
  }

  std::optional<std::string> string() override {
    connection_->roundtrip();
    if (own_) return plainTextOf(own_->item());
    for (const char* type : kPlainText)
      if (current_ && current_->offers(type))
        return toolkitOwnsClipboard() ? toolkitContents(type)
                                      : receive(type, Clock::now() + kPlainTextTimeout);
    return std::nullopt;
  }

  bool offersPlainText() override {
    connection_->roundtrip();
    if (own_) return plainTextOf(own_->item()).has_value();
    for (const char* type : kPlainText)
      if (current_ && current_->offers(type)) return true;
    return false;
  }

  long clearContents() override {
    if (device_) zwlr_data_control_device_v1_set_selection(device_, nullptr);
    own_.reset();
    return changeCount();
  }

  bool setString(const std::string& text) override { return writeItems({plainTextItem(text)}); }

  // The clipboard holds one item: the first is offered, the others have no place in it.
  bool writeItems(const std::vector<platform::PasteboardItemData>& items) override {
    if (items.empty()) {
      clearContents();
      return true;
    }
    if (!device_) return false;
    auto source = std::make_unique<DataSource>(
        connection_->dataControl(), items.front(),
        [this](const DataSource* cancelled) { this->cancelled(cancelled); });
    zwlr_data_control_device_v1_set_selection(device_, source->proxy());
    own_ = std::move(source);
    connection_->roundtrip();
    return own_ != nullptr;
  }

 private:
  void introduced(zwlr_data_control_offer_v1* proxy) { incoming_ = Offer::introduced(proxy); }

  // Every selection event is a change, an empty clipboard's too.
  void selected(zwlr_data_control_offer_v1* proxy) {
    if (proxy && incoming_ && incoming_->proxy == proxy)
      current_ = std::move(incoming_);
    else
      current_.reset();
    ++changeCount_;
  }

  // The primary selection is not the clipboard.
  void primarySelected(zwlr_data_control_offer_v1* proxy) {
    if (proxy && incoming_ && incoming_->proxy == proxy) incoming_.reset();
  }

  void finished() {
    own_.reset();
    current_.reset();
    zwlr_data_control_device_v1_destroy(device_);
    device_ = nullptr;
  }

  void cancelled(const DataSource* source) {
    if (own_.get() == source) own_.reset();
  }

  // Until the keeper's contents replace ours: the clipboard is never empty in between.
  void awaitTakeover() {
    const auto deadline = Clock::now() + kTakeoverTime;
    while (own_ && device_ && !connection_->broken() && Clock::now() < deadline)
      connection_->dispatchArrived(
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
  }

  std::optional<std::string> receive(const std::string& type, Clock::time_point deadline) {
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) return std::nullopt;
    zwlr_data_control_offer_v1_receive(current_->proxy, type.c_str(), pipe[1]);
    close(pipe[1]);
    connection_->flush();
    return readToEnd(pipe[0], deadline);
  }

  std::shared_ptr<Connection> connection_;
  OwnedAtEnd atEnd_;
  zwlr_data_control_device_v1* device_;
  std::unique_ptr<Offer> incoming_;  // introduced, not yet named the selection
  std::unique_ptr<Offer> current_;   // another client's contents
  std::unique_ptr<DataSource> own_;  // our contents
  long changeCount_ = 0;
};

}  // namespace

std::shared_ptr<platform::Pasteboard> makeDataControlPasteboard(OwnedAtEnd atEnd) {
  auto connection = Connection::open();
  if (!connection || !connection->dataControl() || !connection->seat()) return nullptr;
  return std::make_shared<DataControlPasteboard>(std::move(connection), std::move(atEnd));
}

}  // namespace wayland
