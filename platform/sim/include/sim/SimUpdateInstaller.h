#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/UpdateInstaller.h"

namespace sim {

// Stands in front of a platform's installer: records every staging and answers with the
// installer's own format unless a test scripts another.
class SimUpdateInstaller : public platform::UpdateInstaller {
 public:
  explicit SimUpdateInstaller(std::shared_ptr<platform::UpdateInstaller> installer)
      : updateFormat(installer->format()), installer_(std::move(installer)) {}

  std::optional<platform::UpdateFormat> format() const override { return updateFormat; }
  platform::StageResult stage(const platform::StageRequest& request,
                              const platform::ToolRunner& run) override;
  platform::TaskDescription replacement(platform::Pid pid, const std::filesystem::path& destination,
                                        const std::filesystem::path& staged,
                                        const std::filesystem::path& work) const override {
    return installer_->replacement(pid, destination, staged, work);
  }

  // Control side: every staging asked for, in order.
  std::vector<platform::StageRequest> requests() const;
  std::optional<platform::UpdateFormat> updateFormat;

 private:
  std::shared_ptr<platform::UpdateInstaller> installer_;
  mutable std::mutex mutex_;
  std::vector<platform::StageRequest> requests_;
};

}  // namespace sim
