/*
 * Checks a file against a detached signature with libsodium. The key and the signature file are
 * parsed first, and algorithm and key id compared, so the file is hashed only when they fit. Two
 * signatures must then hold: one over the file's hash, one over the first signature plus the
 * trusted comment. Parse and read failures all end in false.
 */
#include "Minisign.h"

#include <sodium.h>

#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace posix {
namespace {

constexpr std::size_t kKeyIdBytes = 8;
constexpr std::size_t kHashBytes = crypto_generichash_BYTES_MAX;  // BLAKE2b-512
// The whole signature file is four short lines; anything longer is no signature of ours.
constexpr std::streamsize kMaxSignatureFile = 4096;

// Demands exactly the given number of bytes: longer data doesn't fit the buffer, shorter data
// fails the length check. Callers may therefore use fixed offsets into the result.
std::optional<std::vector<unsigned char>> decoded(const std::string& base64, std::size_t bytes) {
  std::vector<unsigned char> data(bytes);
  std::size_t length = 0;
  if (sodium_base642bin(data.data(), data.size(), base64.data(), base64.size(), nullptr, &length,
                        nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      length != bytes)
    return std::nullopt;
  return data;
}

struct PublicKey {
  std::array<unsigned char, kKeyIdBytes> id;
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> key;
};

// "Ed", the key id, the key.
std::optional<PublicKey> readPublicKey(const std::string& base64) {
  auto data = decoded(base64, 2 + kKeyIdBytes + crypto_sign_PUBLICKEYBYTES);
  if (!data || std::memcmp(data->data(), "Ed", 2) != 0) return std::nullopt;
  PublicKey key;
  std::memcpy(key.id.data(), data->data() + 2, kKeyIdBytes);
  std::memcpy(key.key.data(), data->data() + 2 + kKeyIdBytes, key.key.size());
  return key;
}

struct Signature {
  std::vector<unsigned char> algorithmIdAndSignature;  // "ED", key id, signature of the hash
  std::string trustedComment;
  std::vector<unsigned char> globalSignature;  // of the signature and the trusted comment
};

std::optional<Signature> readSignature(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // One byte more than allowed, so that a file over the limit shows up as a count of 4097. A file
  // that can't be opened reads as zero bytes and fails the line count below.
  std::string text(kMaxSignatureFile + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.gcount() > kMaxSignatureFile) return std::nullopt;
  text.resize(static_cast<std::size_t>(in.gcount()));
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size() && lines.size() < 4;) {
    // The last line may lack its newline; it then ends with the text. Lines after the fourth are
    // ignored.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  constexpr std::string_view kTrusted = "trusted comment: ";
  if (lines.size() != 4 || !lines[2].starts_with(kTrusted)) return std::nullopt;
  auto signature = decoded(lines[1], 2 + kKeyIdBytes + crypto_sign_BYTES);
  auto global = decoded(lines[3], crypto_sign_BYTES);
  if (!signature || !global) return std::nullopt;
  return Signature{std::move(*signature), lines[2].substr(kTrusted.size()), std::move(*global)};
}

std::optional<std::array<unsigned char, kHashBytes>> hashOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, kHashBytes);
  std::vector<char> buffer(1 << 16);
  // The last, partial block makes read fail but leaves a count above zero, so it is still hashed;
  // the next read counts zero and ends the loop. An empty file gets the hash of no data.
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(buffer.data()),
                              static_cast<unsigned long long>(in.gcount()));
  if (in.bad()) return std::nullopt;
  std::array<unsigned char, kHashBytes> hash;
  crypto_generichash_final(&state, hash.data(), hash.size());
  return hash;
}

}  // namespace

bool verifiesMinisign(const std::filesystem::path& file, const std::filesystem::path& signature,
                      const std::string& publicKey) {
  // A repeated call returns 1, which is no failure; only a negative result is.
  if (sodium_init() < 0) return false;
  const auto key = readPublicKey(publicKey);
  const auto read = readSignature(signature);
  if (!key || !read) return false;
  const unsigned char* header = read->algorithmIdAndSignature.data();
  const unsigned char* signed_ = header + 2 + kKeyIdBytes;
  // The key id only tells early that another key was used; the proof is the signature check below.
  if (std::memcmp(header, "ED", 2) != 0 || std::memcmp(header + 2, key->id.data(), kKeyIdBytes))
    return false;
  const auto hash = hashOf(file);
  if (!hash ||
      crypto_sign_verify_detached(signed_, hash->data(), hash->size(), key->key.data()) != 0)
    return false;
  // The trusted comment is signed together with the signature, so it cannot be swapped.
  std::vector<unsigned char> global(signed_, signed_ + crypto_sign_BYTES);
  // The order is fixed: the 64 signature bytes, then the comment without its prefix. For "trusted
  // comment: abc" that makes 67 bytes.
  global.insert(global.end(), read->trustedComment.begin(), read->trustedComment.end());
  return crypto_sign_verify_detached(read->globalSignature.data(), global.data(), global.size(),
                                     key->key.data()) == 0;
}

}  // namespace posix
