# libcurl for HTTPS with the system's certificate store.
find_package(CURL REQUIRED)
