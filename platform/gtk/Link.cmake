# The desktop layer's libraries stay private: nothing above the boundary sees them.
target_link_libraries(platform_gtk PRIVATE PkgConfig::GTK3)
target_link_libraries(platform_gtk PRIVATE PkgConfig::WEBKITGTK)
target_link_libraries(platform_gtk PRIVATE PkgConfig::APPINDICATOR)
target_link_libraries(platform_gtk PRIVATE PkgConfig::X11)
target_link_libraries(platform_gtk PRIVATE PkgConfig::XTST PkgConfig::XFIXES PkgConfig::XRES
  PkgConfig::GIO)
# German error texts, shared with the posix layers.
target_link_libraries(platform_gtk PRIVATE platform_posix)
# The page guard: its folder rule is the application's too.
add_subdirectory(gtk/webextension)
target_sources(platform_gtk PRIVATE gtk/webextension/PageFolder.cpp gtk/webextension/HostContext.cpp)
