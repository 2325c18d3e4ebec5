#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace posix_test {

// A fresh private folder under /tmp, removed with everything in it at the end.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The loopback HTTPS server (https_server.py) with a certificate made for `host` and
// 127.0.0.1, serving files from root(); stopped when destroyed.
class Server {
 public:
  explicit Server(const std::string& host = "localhost", int port = 0);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  std::string url(const std::string& path) const;
  std::filesystem::path root() const { return scratch_.path() / "root"; }
  // The certificate, to be trusted as the only authority.
  std::filesystem::path certificate() const { return scratch_.path() / "cert.pem"; }
  void put(const std::string& path, const std::string& bytes) const;

 private:
  Scratch scratch_;
  std::string host_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace posix_test
