#include "CurlTransfer.h"

#include <strings.h>

#include <cerrno>

#include "posix/ErrorText.h"
#include "posix/TransferText.h"

namespace posix {

std::size_t appendToBody(char* bytes, std::size_t size, std::size_t count, void* transfer) {
  static_cast<Transfer*>(transfer)->body.append(bytes, size * count);
  return size * count;
}

std::size_t appendToFile(char* bytes, std::size_t size, std::size_t count, void* transfer) {
  return std::fwrite(bytes, size, count, static_cast<Transfer*>(transfer)->file) * size;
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
  } else {
    error = platform::Error{transferText(result, transfer.errorText)};
  }
  if (transfer.file) {
    if (std::fclose(transfer.file) != 0 && !error) error = downloadNotStored(errno);
    transfer.file = nullptr;
  }
  transfer.finish(transfer, response, error);
}

}  // namespace posix
