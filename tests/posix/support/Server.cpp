/*
 * Gives tests a temporary folder and a Python HTTPS server running as a child process. The
 * constructor makes a certificate, forks, and returns only when the child has printed its port.
 * Files put under root() can be written while it runs.
 */
#include "Server.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#ifndef TASTOVA_TEST_SUPPORT_DIR
#error "TASTOVA_TEST_SUPPORT_DIR names the folder of https_server.py"
#endif

namespace posix_test {

Scratch::Scratch() {
  // mkdtemp replaces the X's in place, so `pattern` then holds the real name.
  std::string pattern = "/tmp/tastova-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder");
  path_ = pattern;
}

Scratch::~Scratch() {
  std::error_code code;
  std::filesystem::remove_all(path_, code);
}

Server::Server(const std::string& host, int port) : host_(host) {
  std::filesystem::create_directories(root());
  const std::string dir = scratch_.path().string();
  // Host and folder enter a shell command unquoted, so they must be plain names.
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=" + host +
                           " -addext subjectAltName=DNS:" + host + ",IP:127.0.0.1 -keyout " + dir +
                           "/key.pem -out " + dir + "/cert.pem 2>/dev/null";
  if (std::system(make.c_str()) != 0) throw std::runtime_error("openssl failed");

  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("no pipe");
  pid_ = fork();
  if (pid_ == 0) {
    // Goes with the test, also when the test dies.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    const std::string script = std::string(TASTOVA_TEST_SUPPORT_DIR) + "/https_server.py";
    const std::string portText = std::to_string(port);
    execl("/usr/bin/python3", "python3", script.c_str(), (dir + "/cert.pem").c_str(),
          (dir + "/key.pem").c_str(), root().c_str(), portText.c_str(), nullptr);
    // Ends the child without running exit handlers copied from the test.
    _exit(127);
  }
  // With this end closed, a child that dies early gives end of file here instead of an endless
  // wait.
  close(out[1]);
  // The first line is the port: the server is listening once it is there.
  std::FILE* lines = fdopen(out[0], "r");
  if (!lines || std::fscanf(lines, "%d", &port_) != 1) throw std::runtime_error("no server");
  std::fclose(lines);
}

Server::~Server() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // Waits for the end before scratch_ removes the files being served.
    waitpid(pid_, nullptr, 0);
  }
}

std::string Server::url(const std::string& path) const {
  return "https://" + host_ + ":" + std::to_string(port_) + path;
}

void Server::put(const std::string& path, const std::string& bytes) const {
  // Appending a path with a leading slash would replace root() altogether, so it is cut off. The
  // path must not be empty.
  const std::filesystem::path file = root() / path.substr(path.front() == '/' ? 1 : 0);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace posix_test
