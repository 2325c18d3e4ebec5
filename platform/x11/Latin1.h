#pragma once

#include <optional>
#include <string>

// The STRING target of X selections is Latin-1 text.
namespace x11 {

// The text in Latin-1, or none when it holds characters beyond it.
std::optional<std::string> latin1(const std::string& utf8);
std::string fromLatin1(const std::string& bytes);

}  // namespace x11
