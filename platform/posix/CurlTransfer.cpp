#include "CurlTransfer.h"

#include <strings.h>

namespace posix {

std::size_t appendToBody(char* bytes, std::size_t size, std::size_t count, void* transfer) {
  static_cast<Transfer*>(transfer)->body.append(bytes, size * count);
  return size * count;
}

std::size_t appendToFile(char* bytes, std::size_t size, std::size_t count, void* transfer) {
  return std::fwrite(bytes, size, count, static_cast<Transfer*>(transfer)->file) * size;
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
  } else {
    std::string reason = curl_easy_strerror(result);
    if (*transfer.errorText) reason += ": " + std::string(transfer.errorText);
    error = platform::Error{reason + "."};
  }
  if (transfer.file) {
    if (std::fclose(transfer.file) != 0 && !error)
      error = platform::Error{"The download could not be written."};
    transfer.file = nullptr;
  }
  transfer.finish(transfer, response, error);
}

}  // namespace posix
