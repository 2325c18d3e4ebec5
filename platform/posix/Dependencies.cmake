# libcurl for HTTPS with the system's certificate store.
find_package(CURL REQUIRED)
# libarchive to unpack updates, libsodium to check their Ed25519 signatures.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ARCHIVE REQUIRED IMPORTED_TARGET GLOBAL libarchive)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET GLOBAL libsodium)
