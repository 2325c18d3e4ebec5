// The primary selection read through data control.
#include "PrimarySelection.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "PlainText.h"
#include "Transfer.h"

namespace wayland {
namespace {

// The event that names the primary selection exists from this version of the protocol on.
constexpr std::uint32_t kPrimaryVersion = 2;
// An owner that has not sent its selection within this long is taken to have none.
constexpr std::chrono::milliseconds kPatience{1000};

}  // namespace

std::unique_ptr<PrimarySelection> PrimarySelection::watch(
    std::shared_ptr<Connection> connection, std::shared_ptr<platform::Pasteboard> clipboard) {
  if (!connection || !clipboard || !connection->dataControl() || !connection->seat() ||
      zwlr_data_control_manager_v1_get_version(connection->dataControl()) < kPrimaryVersion)
    return nullptr;
  // Fetched before the connection is moved into the constructor call below.
  auto* device =
      zwlr_data_control_manager_v1_get_data_device(connection->dataControl(), connection->seat());
  return std::unique_ptr<PrimarySelection>(
      new PrimarySelection(std::move(connection), device, std::move(clipboard)));
}

PrimarySelection::PrimarySelection(std::shared_ptr<Connection> connection,
                                   zwlr_data_control_device_v1* device,
                                   std::shared_ptr<platform::Pasteboard> clipboard)
    : connection_(std::move(connection)), clipboard_(std::move(clipboard)), device_(device) {
  // Static because libwayland keeps the pointer, not a copy. An offer is first introduced without
  // saying which selection it is for; a later event names it, and only then is it kept in
  // `current_` or dropped.
  static const zwlr_data_control_device_v1_listener listener{
      [](void* self, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
        static_cast<PrimarySelection*>(self)->incoming_ = Offer::introduced(offer);
      },
      [](void* self, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
        // The clipboard is not the primary selection.
        auto* primary = static_cast<PrimarySelection*>(self);
        if (offer && primary->incoming_ && primary->incoming_->proxy == offer)
          primary->incoming_.reset();
      },
      [](void* self, zwlr_data_control_device_v1*) {
        auto* primary = static_cast<PrimarySelection*>(self);
        primary->current_.reset();
        zwlr_data_control_device_v1_destroy(primary->device_);
        // Keeps the destructor from destroying the device a second time.
        primary->device_ = nullptr;
      },
      [](void* self, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer) {
        auto* primary = static_cast<PrimarySelection*>(self);
        // A null offer means an empty primary selection. That, or an offer other than the one last
        // introduced, drops the old contents, so stale text is not copied later.
        if (offer && primary->incoming_ && primary->incoming_->proxy == offer)
          primary->current_ = std::move(primary->incoming_);
        else
          primary->current_.reset();
      },
  };
  zwlr_data_control_device_v1_add_listener(device_, &listener, this);
  // Only sends the requests: unlike the data-control clipboard, this constructor does not wait for
  // the first selection events.
  connection_->flush();
}

PrimarySelection::~PrimarySelection() {
  // The offers go before the device they came from, and the flush sends the destroy requests even
  // if the connection lives on elsewhere.
  current_.reset();
  incoming_.reset();
  if (device_) zwlr_data_control_device_v1_destroy(device_);
  connection_->flush();
}

void PrimarySelection::copyToClipboard() {
  // Gives selection events a chance to reach the listener before `current_` is looked at.
  connection_->dispatchArrived();
  if (!current_) return;
  // Asks for one type only, the first in our order of preference that is offered. With none
  // offered, the clipboard stays as it is.
  for (const char* type : kPlainText) {
    if (!current_->offers(type)) continue;
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) return;
    zwlr_data_control_offer_v1_receive(current_->proxy, type, pipe[1]);
    // libwayland has duplicated the descriptor for the request. Were our write end left open, the
    // reader would not see the end of the data when the owner closes its own.
    close(pipe[1]);
    // The owner cannot start writing until the request has left our buffer.
    connection_->flush();
    readInBackground(pipe[0], std::chrono::steady_clock::now() + kPatience,
                     [clipboard = clipboard_](std::optional<std::string> text) {
                       if (text && !text->empty()) clipboard->setString(*text);
                     });
    return;
  }
}

}  // namespace wayland
