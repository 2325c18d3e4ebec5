#pragma once

#include <curl/curl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/URLSession.h"

namespace posix {

// One request in flight: its easy handle and what it ends with, on the worker thread.
struct Transfer {
  CURL* easy = curl_easy_init();
  curl_slist* headers = nullptr;
  std::string body;
  std::FILE* file = nullptr;
  std::filesystem::path filePath;
  std::uint64_t limit = 0;  // the most the write callbacks take, decoded
  std::uint64_t received = 0;
  bool overLimit = false;
  char errorText[CURL_ERROR_SIZE] = {};
  std::function<void(Transfer&, std::optional<platform::URLResponse>,
                     std::optional<platform::Error>)>
      finish;

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    if (file) std::fclose(file);
    if (!filePath.empty()) unlink(filePath.c_str());
  }
};

// Write callbacks: into the body, or into the download's file. Past the transfer's limit they
// take nothing, which ends it.
std::size_t appendToBody(char* bytes, std::size_t size, std::size_t count, void* transfer);
std::size_t appendToFile(char* bytes, std::size_t size, std::size_t count, void* transfer);

// The error of a download whose file could not be made or written, for errno `code`.
platform::Error downloadNotStored(int code);

// Hands the final response after redirects, or why it failed as the error, to `finish`.
void conclude(Transfer& transfer, CURLcode result);

}  // namespace posix
