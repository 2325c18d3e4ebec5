#pragma once

#include <memory>

#include "platform/Platform.h"
#include "support/Desk.h"
#include "support/Loop.h"

namespace posix_test {

// The posix layers with a test's loop and desk, installing no updates; bundle, process info,
// user defaults and URL session are the caller's to set.
platform::Services posixServices(const std::shared_ptr<Loop>& loop,
                                 const std::shared_ptr<Desk>& desk);

}  // namespace posix_test
