#pragma once

#include <mutex>
#include <vector>

#include "platform/UpdateInstaller.h"

namespace sim {

// The disk-image column: hdiutil, ditto and codesign through the runner, a shell script that
// copies with ditto and relaunches with open. Tests may change the format.
class SimUpdateInstaller : public platform::UpdateInstaller {
 public:
  std::optional<platform::UpdateFormat> format() const override { return updateFormat; }
  platform::StageResult stage(const platform::StageRequest& request,
                              const platform::ToolRunner& run) override;
  platform::TaskDescription replacement(platform::Pid pid, const std::filesystem::path& destination,
                                        const std::filesystem::path& staged,
                                        const std::filesystem::path& work) const override;

  // Control side: every staging asked for, in order.
  std::vector<platform::StageRequest> requests() const;
  std::optional<platform::UpdateFormat> updateFormat = platform::UpdateFormat{
      .assetSuffix = ".dmg", .signatureSuffix = std::nullopt, .installableByHand = true};

 private:
  mutable std::mutex mutex_;
  std::vector<platform::StageRequest> requests_;
};

}  // namespace sim
