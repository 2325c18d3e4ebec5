/*
 * Records each stage request, then passes it to the wrapped installer and returns that one's
 * result.
 */
#include "sim/SimUpdateInstaller.h"

namespace sim {

platform::StageResult SimUpdateInstaller::stage(const platform::StageRequest& request,
                                                const platform::ToolRunner& run) {
  {
    // Held only for the recording, so requests() need not wait for staging to end.
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  return installer_->stage(request, run);
}

std::vector<platform::StageRequest> SimUpdateInstaller::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

}  // namespace sim
