# The desktop layer's libraries stay private: nothing above the boundary sees them.
target_link_libraries(platform_gtk PRIVATE PkgConfig::GTK3)
target_link_libraries(platform_gtk PRIVATE PkgConfig::WEBKITGTK)
target_link_libraries(platform_gtk PRIVATE PkgConfig::APPINDICATOR)
target_link_libraries(platform_gtk PRIVATE PkgConfig::X11)
target_link_libraries(platform_gtk PRIVATE PkgConfig::XTST PkgConfig::XFIXES PkgConfig::GIO)
