#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "AppDelegate.h"

namespace {

// One optional sign, then ASCII digits only; anything else, or a value out of range, is 0.
std::int64_t componentValue(std::string_view piece) {
  std::string_view digits = piece;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.empty()) return 0;
  for (char c : digits)
    if (c < '0' || c > '9') return 0;
  // from_chars takes "-" but not "+": parse the digits and apply the sign ourselves, keeping
  // the one value whose magnitude exceeds INT64_MAX (INT64_MIN) in range.
  std::uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (error != std::errc{} || end != digits.data() + digits.size()) return 0;
  constexpr auto kMax = static_cast<std::uint64_t>(INT64_MAX);
  if (piece.front() == '-') {
    if (magnitude > kMax + 1) return 0;
    return magnitude == kMax + 1 ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
  }
  return magnitude > kMax ? 0 : static_cast<std::int64_t>(magnitude);
}

// Empty pieces are dropped, so "1..2" reads as 1, 2.
std::vector<std::int64_t> components(std::string_view version) {
  std::vector<std::int64_t> values;
  while (!version.empty()) {
    const auto dot = version.find('.');
    const std::string_view piece = version.substr(0, dot);
    if (!piece.empty()) values.push_back(componentValue(piece));
    if (dot == std::string_view::npos) break;
    version.remove_prefix(dot + 1);
  }
  return values;
}

}  // namespace

bool AppDelegate::isNewer(const std::string& candidate, const std::string& reference) {
  const auto left = components(candidate);
  const auto right = components(reference);
  for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    const std::int64_t a = i < left.size() ? left[i] : 0;
    const std::int64_t b = i < right.size() ? right[i] : 0;
    if (a != b) return a > b;
  }
  return false;
}
