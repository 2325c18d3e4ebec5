#pragma once

#include <gtest/gtest.h>

#include <string>

namespace test_common {

// Names a parameterised case after its `name` field.
struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return info.param.name;
  }
};

}  // namespace test_common
