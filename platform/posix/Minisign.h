#pragma once

#include <filesystem>
#include <string>

namespace posix {

// True when `signature` (a minisign signature file, prehashed: algorithm "ED") was made over
// `file` by the key of `publicKey` (the base64 line of a minisign public key), its trusted
// comment included. Legacy signatures over the whole file ("Ed") are refused.
bool verifiesMinisign(const std::filesystem::path& file, const std::filesystem::path& signature,
                      const std::string& publicKey);

}  // namespace posix
