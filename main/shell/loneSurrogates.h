#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace shell {

// Replaces each \u escape of half a surrogate pair in JSON `text`, which names no character
// and makes the parser reject the whole text, by \ufffd in place: the same length, so the
// positions the parser names stay right. Returns the numbers (from 1) of the top-level
// container's elements that held one, each once.
std::vector<std::size_t> replaceLoneSurrogates(std::string& text);

}  // namespace shell
