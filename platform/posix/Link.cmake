# The posix layers' libraries stay private to them.
target_link_libraries(platform_posix PRIVATE CURL::libcurl Threads::Threads PkgConfig::ARCHIVE
  PkgConfig::SODIUM)
# Updates are archives built for the processor this is built for.
target_compile_definitions(platform_posix PRIVATE TASTOVA_ARCHITECTURE="${CMAKE_SYSTEM_PROCESSOR}")
