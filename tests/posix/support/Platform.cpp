/*
 * Assembles the services for a test: the loop is both application and main queue, so terminate()
 * ends the run that works off the queued blocks; the desk fills the desktop roles, posix layers
 * the rest.
 */
#include "support/Platform.h"

#include "posix/Posix.h"

namespace posix_test {

platform::Services posixServices(const std::shared_ptr<Loop>& loop,
                                 const std::shared_ptr<Desk>& desk) {
  platform::Services services;
  services.application = loop;
  services.mainQueue = loop;
  services.workspace = desk;
  services.statusBar = desk;
  services.alerts = desk;
  services.loginItem = desk;
  services.installLocations = desk;
  services.fileManager = posix::makeFileManager();
  services.processes = posix::makeProcesses();
  services.systemLog = posix::makeSystemLog();
  services.updateInstaller = posix::makeUpdateInstaller("");
  return services;
}

}  // namespace posix_test
