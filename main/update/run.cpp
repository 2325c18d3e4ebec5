/*
 * Runs a command-line tool and blocks until it has exited, returning its exit status. Standard
 * output is discarded; standard error is collected and reaches the log only when the status is not
 * zero.
 */
#include <unicode/ustring.h>

#include "AppDelegate.h"

namespace {

std::string joined(const std::vector<std::string>& arguments) {
  std::string text;
  // For the log only: arguments are not quoted, so one with a space looks like two.
  for (std::size_t i = 0; i < arguments.size(); ++i) text += (i ? " " : "") + arguments[i];
  return text;
}

bool isValidUTF8(const std::string& bytes) {
  std::u16string units(bytes.size(), u'\0');
  UErrorCode status = U_ZERO_ERROR;
  std::int32_t length = 0;
  // UTF-8 never decodes to more UTF-16 units than it has bytes, so the buffer suffices. A full
  // buffer without a terminator is only a warning to ICU and counts as success; malformed bytes
  // are an error.
  u_strFromUTF8(units.data(), static_cast<std::int32_t>(units.size()), &length, bytes.data(),
                static_cast<std::int32_t>(bytes.size()), &status);
  return U_SUCCESS(status);
}

}  // namespace

std::int32_t AppDelegate::run(const std::string& path, const std::vector<std::string>& arguments) {
  auto task = platform::Processes::shared().makeTask({.executable = path,
                                                      .arguments = arguments,
                                                      .standardOutput = platform::Stdio::nullDevice,
                                                      .standardError = platform::Stdio::pipe});
  auto& log = platform::SystemLog::shared();
  if (auto failure = task->launch()) {
    log.log("Tastova: " + path + " startet nicht: " + failure->localizedDescription);
    // -1 stands for a tool that never started, so there is no status to wait for.
    return -1;
  }
  // Drained first: a tool that fills the pipe would otherwise never exit.
  std::string standardError = task->readStandardErrorToEnd();
  const int status = task->waitUntilExit();
  if (status != 0) {
    // Bytes that are not UTF-8 are logged as nothing rather than as broken text.
    if (!isValidUTF8(standardError)) standardError.clear();
    log.log("Tastova: " + path + " " + joined(arguments) + " → " + std::to_string(status) + " " +
            standardError);
  }
  return status;
}
