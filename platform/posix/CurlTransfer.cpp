/*
 * Takes in what libcurl delivers for one transfer and turns its end into a response or an error.
 * The write callbacks count the bytes against the transfer's limit before storing them in memory
 * or in the file. `conclude` then reads the same Transfer to tell a refusal over size from other
 * failures, closes the file and calls `finish`.
 */
#include "CurlTransfer.h"

#include <strings.h>

#include <cerrno>

#include "posix/ErrorText.h"
#include "posix/TransferText.h"

namespace posix {
namespace {

// Counts `bytes` against the limit; false, and marked, when they would go past it.
bool admits(Transfer& transfer, std::size_t bytes) {
  // Subtracting cannot wrap, since `received` never passes `limit`, whereas adding could overflow.
  // With limit 100 and 90 received, 10 more bytes fit and 11 are refused.
  if (bytes > transfer.limit - transfer.received) {
    transfer.overLimit = true;
    return false;
  }
  transfer.received += bytes;
  return true;
}

}  // namespace

std::size_t appendToBody(char* bytes, std::size_t size, std::size_t count, void* data) {
  auto& transfer = *static_cast<Transfer*>(data);
  // Returning fewer bytes than offered makes libcurl end the transfer with a write error.
  if (!admits(transfer, size * count)) return 0;
  transfer.body.append(bytes, size * count);
  return size * count;
}

std::size_t appendToFile(char* bytes, std::size_t size, std::size_t count, void* data) {
  auto& transfer = *static_cast<Transfer*>(data);
  if (!admits(transfer, size * count)) return 0;
  // fwrite counts items, libcurl expects bytes; a short write, as on a full disk, thus ends the
  // transfer too.
  return std::fwrite(bytes, size, count, transfer.file) * size;
}

platform::Error downloadNotStored(int code) {
  return {"Der Download ließ sich nicht speichern: " + errnoText(code) + "."};
}

void conclude(Transfer& transfer, CURLcode result) {
  std::optional<platform::URLResponse> response;
  std::optional<platform::Error> error;
  if (result == CURLE_OK) {
    long status = 0;
    const char* scheme = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(transfer.easy, CURLINFO_SCHEME, &scheme);
    const bool isHTTP =
        scheme && (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0);
    response = platform::URLResponse{isHTTP, status};
  } else if (transfer.overLimit) {
    // The callback's refusal reads as a write error; it is the size that ended it.
    error = platform::Error{transferText(CURLE_FILESIZE_EXCEEDED, {})};
  } else {
    error = platform::Error{transferText(result, transfer.errorText)};
  }
  if (transfer.file) {
    // Buffered bytes may reach the disk only here, so a full disk can show up this late; `finish`
    // then gets an error along with the response.
    if (std::fclose(transfer.file) != 0 && !error) error = downloadNotStored(errno);
    // Cleared so that the destructor does not close it a second time.
    transfer.file = nullptr;
  }
  transfer.finish(transfer, response, error);
}

}  // namespace posix
