# Installing like a Linux application: the bundle under lib/tastova of the prefix, a command in
# bin, a launcher entry, the icon in the hicolor theme and the AppStream metainfo; CPack makes
# the Debian package of the same files.
set(TASTOVA_INSTALLED_BUNDLE lib/tastova/Tastova.app)
set(TASTOVA_INSTALLED_COMMAND bin/tastova)  # the link below, installed into bin
set(icon_source ${PROJECT_SOURCE_DIR}/resources/linux/tastova.svg)
set(icon_sizes 16 22 24 32 48 64 128 256)
set(linux_build ${CMAKE_BINARY_DIR}/linux)

# The PNG sizes of the icon, rendered from the one drawing.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_pictures)
foreach(size ${icon_sizes})
  set(picture ${linux_build}/icons/${size}/tastova.png)
  # rsvg-convert makes no folders, and not every generator makes an output's folder first.
  add_custom_command(OUTPUT ${picture}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${linux_build}/icons/${size}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${picture} ${icon_source}
    DEPENDS ${icon_source}
    COMMENT "Rendering the ${size} px icon")
  list(APPEND icon_pictures ${picture})
  install(FILES ${picture} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
# The bundle carries a picture of its own for windows where the theme has no icon.
set(bundle_picture ${TASTOVA_BUNDLE}/Contents/Resources/tastova.png)
add_custom_command(OUTPUT ${bundle_picture}
  COMMAND ${CMAKE_COMMAND} -E copy ${linux_build}/icons/128/tastova.png ${bundle_picture}
  DEPENDS ${linux_build}/icons/128/tastova.png)
add_custom_target(tastova_icons ALL DEPENDS ${icon_pictures} ${bundle_picture})
add_dependencies(tastova tastova_icons)
install(FILES ${icon_source} DESTINATION share/icons/hicolor/scalable/apps)

configure_file(${PROJECT_SOURCE_DIR}/resources/linux/tastova.desktop.in
  ${linux_build}/${TASTOVA_BUNDLE_IDENTIFIER}.desktop COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/linux/tastova.metainfo.xml.in
  ${linux_build}/${TASTOVA_BUNDLE_IDENTIFIER}.metainfo.xml @ONLY)
install(FILES ${linux_build}/${TASTOVA_BUNDLE_IDENTIFIER}.desktop DESTINATION share/applications)
install(FILES ${linux_build}/${TASTOVA_BUNDLE_IDENTIFIER}.metainfo.xml DESTINATION share/metainfo)

# The bundle, as laid out in the build tree; targets install stripped and without build paths.
install(TARGETS tastova RUNTIME DESTINATION ${TASTOVA_INSTALLED_BUNDLE}/Contents/MacOS)
install(TARGETS tastova_pageguard
  LIBRARY DESTINATION ${TASTOVA_INSTALLED_BUNDLE}/Contents/Resources/webextensions)
install(FILES ${TASTOVA_BUNDLE}/Contents/Info.plist DESTINATION ${TASTOVA_INSTALLED_BUNDLE}/Contents)
install(FILES ${bundle_picture} DESTINATION ${TASTOVA_INSTALLED_BUNDLE}/Contents/Resources)
install(DIRECTORY ${web_bundle} DESTINATION ${TASTOVA_INSTALLED_BUNDLE}/Contents/Resources)

# The command: a relative link, so the program finds its bundle through /proc/self/exe under any
# prefix or unpacked root.
file(CREATE_LINK ../${TASTOVA_INSTALLED_BUNDLE}/Contents/MacOS/Tastova ${linux_build}/tastova SYMBOLIC)
install(FILES ${linux_build}/tastova DESTINATION bin)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tastova)
set(CPACK_PACKAGE_VENDOR Tastova)
set(CPACK_PACKAGE_CONTACT "Tastova developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "floating palette that types special characters into the active application")
set(CPACK_PACKAGE_DESCRIPTION "A click on an entry of the palette types its text into the application that was active before, without taking the keyboard focus; pairs wrap the selection. On X11, and on Wayland (typing on wlroots compositors such as sway).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries the program and its web extension link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# And the fonts that draw the palette's characters, which no library links: those of its own
# groups as dependencies, those for the rest of what the search reaches as recommendations.
function(package_list name variable)
  set(path ${PROJECT_SOURCE_DIR}/scripts/packages/${name})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  file(READ ${path} packages)
  string(REGEX REPLACE "#[^\n]*" "" packages "${packages}")
  string(REGEX MATCHALL "[^ \t\n]+" packages "${packages}")
  list(JOIN packages ", " joined)
  set(${variable} "${joined}" PARENT_SCOPE)
endfunction()
package_list(fonts.txt CPACK_DEBIAN_PACKAGE_DEPENDS)
package_list(fonts-coverage.txt CPACK_DEBIAN_PACKAGE_RECOMMENDS)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(TASTOVA_PACKAGE ${CPACK_PACKAGE_DIRECTORY}/tastova_${PROJECT_VERSION}_${architecture}.deb
  CACHE INTERNAL "The Debian package that cpack makes")
include(CPack)

# The desktop layer tells the package's own copy, which never moves, by this layout.
if(TARGET platform_gtk)
  target_compile_definitions(platform_gtk PRIVATE
    TASTOVA_INSTALLED_BUNDLE="${TASTOVA_INSTALLED_BUNDLE}" TASTOVA_INSTALLED_COMMAND="${TASTOVA_INSTALLED_COMMAND}")
endif()
