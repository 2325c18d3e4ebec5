// The X11 clipboard keeps the promises of every pasteboard.
#include <unistd.h>

#include "contract/PasteboardContract.h"
#include "x11/Pasteboard.h"

namespace {

struct X11PasteboardHarness {
  std::shared_ptr<platform::Pasteboard> made = x11::makePasteboard();
  platform::Pasteboard& pasteboard() { return *made; }
  platform::Pid ownPid() const { return getpid(); }
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(X11, PasteboardContract, X11PasteboardHarness);
}  // namespace contract
