#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The bytes of one clipboard type crossing a pipe between two clients of the compositor.
namespace wayland {

// Reads the pipe to its end and closes it; none when the writer has not finished by the
// deadline.
std::optional<std::string> readToEnd(int fd, std::chrono::steady_clock::time_point deadline);

// Reads the pipe from the main loop to its end, closes it and hands over what it held; none
// when the writer has not finished by the deadline.
void readInBackground(int fd, std::chrono::steady_clock::time_point deadline,
                      std::function<void(std::optional<std::string>)> done);

// Writes the bytes from the main loop, as fast as the reader takes them, then closes the pipe.
// A reader that goes away early ends the transfer.
void writeInBackground(int fd, std::shared_ptr<const std::string> bytes);

}  // namespace wayland
