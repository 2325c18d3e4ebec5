#pragma once

#include <gtest/gtest.h>

#include <string>

namespace posix_test {

// Names a parameterised case after its `name` field.
struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return info.param.name;
  }
};

}  // namespace posix_test
