#include <gtest/gtest.h>

#include "AppDelegate.h"

namespace {

struct OrderCase {
  const char* candidate;
  const char* reference;
  bool newer;
};

// Numbers, not text; missing places count as 0; pieces that are not plain numbers read as 0.
constexpr OrderCase kOrder[] = {
    {"1.2.10", "1.2.9", true},
    {"2.0", "10.0", false},
    {"1.3", "1.3.0", false},
    {"1.3.0", "1.3", false},
    {"1.3.1", "1.3", true},
    {"1.0", "1.0", false},
    {"1..2", "1.1", true},
    {".1.", "1", false},
    {"1.2-beta", "1.1", false},
    {"1.2", "1.2-beta", true},
    {"1rc1.5", "0.4", true},
    {"v1.5", "1.0", false},
    {"", "0", false},
    {"0.0.1", "", true},
    {"", "", false},
    {"1", "1.-1", true},
    {"1.-1", "1", false},
    {"007", "6", true},
    {"+2", "1", true},
    {"+", "-1", true},
    {"-", "-1", true},
    {"+-1", "-1", true},
    {"99999999999999999999.0", "1.0", false},
    {"9223372036854775807", "9223372036854775806", true},
    {"9223372036854775808", "1", false},
    {"-9223372036854775808", "-9223372036854775807", false},
    {"-9223372036854775809", "-1", true},
    {" 1.2", "1.1", false},
    {"1.2 ", "1.1", false},
    {"١.٢", "0.1", false},
    {"1.A", "1.0", false},
};

TEST(VersionOrder, ComparesComponentByComponent) {
  for (const auto& c : kOrder)
    EXPECT_EQ(AppDelegate::isNewer(c.candidate, c.reference), c.newer)
        << '"' << c.candidate << "\" against \"" << c.reference << '"';
}

}  // namespace
