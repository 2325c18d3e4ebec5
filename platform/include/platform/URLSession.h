#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Types.h"

namespace platform {

struct URLRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;  // in the order they are set
  double timeoutSeconds = 60;
};

struct URLResponse {
  bool isHTTP = true;
  long statusCode = 0;  // of the final response, after redirects
};

// Completions run on a worker thread of the session, never on the main thread.
using DataCompletion = std::function<void(std::optional<std::string> data,
                                          std::optional<URLResponse>, std::optional<Error>)>;
// `location` is a temporary file that exists only until the completion returns.
using DownloadCompletion = std::function<void(std::optional<std::filesystem::path> location,
                                              std::optional<URLResponse>, std::optional<Error>)>;

class URLSession {
 public:
  virtual ~URLSession() = default;
  // Sends the request; TLS certificates are verified.
  virtual void dataTask(const URLRequest& request, DataCompletion completion) = 0;
  // A plain GET that follows redirects into a temporary file.
  virtual void downloadTask(const std::string& url, DownloadCompletion completion) = 0;

  static URLSession& shared();
};

}  // namespace platform
