#pragma once

#include <filesystem>

// The one rule of what the page may load, shared by the application and its web process.
namespace pagefolder {

// Whether `uri` names a local file inside `folder` (a canonical path), after percent-decoding
// and resolving "..", "." and symlinks; the folder itself is not inside.
bool isInside(const char* uri, const std::filesystem::path& folder);

// Whether the page may load `uri` as a subresource: a file inside `folder`, or an in-memory
// URI (data:, blob:, about:). Everything else, the network included, is refused.
bool mayLoad(const char* uri, const std::filesystem::path& folder);

}  // namespace pagefolder
