# libcurl for HTTPS with the system's certificate store; GLib for the single-instance socket's
# watch on the main loop every desktop layer here runs.
find_package(CURL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(POSIX_GLIB REQUIRED IMPORTED_TARGET glib-2.0)
# The posix layers' libraries stay private to them.
target_link_libraries(platform_posix PRIVATE CURL::libcurl Threads::Threads PkgConfig::POSIX_GLIB)
