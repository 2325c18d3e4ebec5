# The posix layers' libraries stay private to them.
target_link_libraries(platform_posix PRIVATE CURL::libcurl Threads::Threads)
