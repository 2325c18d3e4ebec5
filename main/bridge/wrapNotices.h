#pragma once

#include <string>
#include <vector>

namespace bridge {

// The notices of a wrap that could not do all it was asked to.
inline constexpr const char* kSelectionUnreadTitle = "Auswahl nicht lesbar, nichts getippt: ";
inline constexpr const char* kNotKeptTitle = "Nicht in die Zwischenablage zurückgelegt: ";

inline std::string listOfTypes(const std::vector<std::string>& types) {
  std::string list;
  for (const auto& type : types) list += (list.empty() ? "" : ", ") + type;
  return list;
}

}  // namespace bridge
