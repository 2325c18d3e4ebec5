// The clipboard of a wlroots session keeps the promises of every pasteboard.
#include <unistd.h>

#include <stdexcept>

#include "contract/PasteboardContract.h"
#include "wayland/Pasteboard.h"

namespace {

struct DataControlHarness {
  std::shared_ptr<platform::Pasteboard> made = wayland::makeDataControlPasteboard();
  platform::Pasteboard& pasteboard() {
    if (!made) throw std::runtime_error("the compositor offers no data control");
    return *made;
  }
  platform::Pid ownPid() const { return getpid(); }
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(DataControl, PasteboardContract, DataControlHarness);
}  // namespace contract
