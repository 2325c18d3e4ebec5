#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "wlr-data-control-unstable-v1-client.h"

namespace wayland {

// What another client put on a selection: its types, and their bytes on request.
struct Offer {
  zwlr_data_control_offer_v1* proxy;
  std::vector<std::string> types;
  ~Offer() { zwlr_data_control_offer_v1_destroy(proxy); }
  bool offers(const std::string& type) const {
    return std::find(types.begin(), types.end(), type) != types.end();
  }
  // An offer the compositor has just introduced, which learns its types as they come.
  static std::unique_ptr<Offer> introduced(zwlr_data_control_offer_v1* proxy) {
    static const zwlr_data_control_offer_v1_listener listener{
        [](void* offer, zwlr_data_control_offer_v1*, const char* type) {
          static_cast<Offer*>(offer)->types.emplace_back(type);
        },
    };
    std::unique_ptr<Offer> offer(new Offer{proxy, {}});
    zwlr_data_control_offer_v1_add_listener(proxy, &listener, offer.get());
    return offer;
  }
};

}  // namespace wayland
