#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "common/CaseName.h"
#include "sim/Sim.h"

namespace update_test {

using nlohmann::json;

using test_common::CaseName;

// A release record with one disk-image asset, as the feed sends it.
inline json releaseRecord(const std::string& tag, const std::string& body = "") {
  return {{"tag_name", tag},
          {"body", body},
          {"assets",
           json::array({{{"name", "Tastova-" + tag + ".dmg"},
                         {"browser_download_url", "https://example.org/d/" + tag + ".dmg"}}})}};
}

// The application with its status item, running version 1.0 on a fresh sim.
template <class Base = ::testing::Test>
class UpdateBase : public Base {
 protected:
  UpdateBase() { delegate->buildStatusItem(); }

  std::string statusTitle() { return sim.statusItem()->button()->title(); }
  const std::vector<platform::Alert>& alerts() const { return sim.alerts->shown; }

  // Answers the only feed request with `data`, then lets the main queue run.
  void answerFeed(std::optional<std::string> data, std::size_t index = 0) {
    ASSERT_GT(sim.urlSession->dataRequests.size(), index);
    sim.urlSession->dataRequests[index].completion(std::move(data),
                                                   platform::URLResponse{true, 200}, {});
    sim.drain();
  }

  sim::Sim sim;
  std::shared_ptr<AppDelegate> delegate = AppDelegate::create();
};

using Update = UpdateBase<>;

template <class Param>
using UpdateTable = UpdateBase<::testing::TestWithParam<Param>>;

}  // namespace update_test
