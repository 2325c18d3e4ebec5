# libcurl for HTTPS with the system's certificate store; GLib for the single-instance socket's
# watch on the main loop every desktop layer here runs; libarchive to unpack updates, libsodium
# to check their Ed25519 signatures.
find_package(CURL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(POSIX_GLIB REQUIRED IMPORTED_TARGET glib-2.0)
pkg_check_modules(ARCHIVE REQUIRED IMPORTED_TARGET GLOBAL libarchive)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET GLOBAL libsodium)
# The posix layers' libraries stay private to them.
target_link_libraries(platform_posix PRIVATE CURL::libcurl Threads::Threads PkgConfig::POSIX_GLIB
  PkgConfig::ARCHIVE PkgConfig::SODIUM)
# Updates are archives built for the processor this is built for.
target_compile_definitions(platform_posix PRIVATE TASTOVA_ARCHITECTURE="${CMAKE_SYSTEM_PROCESSOR}")
