# The application bundle, laid out as on every platform:
#   Tastova.app/Contents/MacOS/Tastova, Contents/Info.plist, Contents/Resources/web/.
set(TASTOVA_BUNDLE ${CMAKE_BINARY_DIR}/Tastova.app CACHE INTERNAL "The built application bundle")

add_executable(tastova main.cpp X11Desktop.cpp WaylandDesktop.cpp)
set_target_properties(tastova PROPERTIES
  OUTPUT_NAME Tastova
  RUNTIME_OUTPUT_DIRECTORY ${TASTOVA_BUNDLE}/Contents/MacOS)
target_link_libraries(tastova PRIVATE tastova_core platform_gtk platform_x11 platform_wayland
  platform_posix tastova_warnings)
target_compile_definitions(tastova PRIVATE TASTOVA_UPDATE_PUBLIC_KEY="${TASTOVA_UPDATE_PUBLIC_KEY}")
# The web process extension that holds the page inside its folder: Contents/Resources/webextensions.
tastova_add_page_guard(tastova)

configure_file(${PROJECT_SOURCE_DIR}/resources/Info.plist.in ${TASTOVA_BUNDLE}/Contents/Info.plist @ONLY)

# The page is copied afresh whenever one of its files changes, so no stale file survives.
set(web_source ${PROJECT_SOURCE_DIR}/resources/web)
set(web_bundle ${TASTOVA_BUNDLE}/Contents/Resources/web)
file(GLOB_RECURSE web_files CONFIGURE_DEPENDS ${web_source}/*)

# The search's index of every character, made from Debian's unicode-data and unicode-cldr-core.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TASTOVA_UNICODE_DIR /usr/share/unicode CACHE PATH "Unicode and CLDR data of the index")
set(index_sources
  ${TASTOVA_UNICODE_DIR}/UnicodeData.txt ${TASTOVA_UNICODE_DIR}/NameAliases.txt
  ${TASTOVA_UNICODE_DIR}/Jamo.txt
  ${TASTOVA_UNICODE_DIR}/emoji/emoji-test.txt
  ${TASTOVA_UNICODE_DIR}/cldr/common/annotations/de.xml
  ${TASTOVA_UNICODE_DIR}/cldr/common/annotationsDerived/de.xml)
set(everyday_names ${PROJECT_SOURCE_DIR}/resources/index/everyday-names.txt)
set(index_file ${CMAKE_CURRENT_BINARY_DIR}/index.js)
add_custom_command(
  OUTPUT ${index_file}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/build-index.py ${index_file}
    --unicode-data ${TASTOVA_UNICODE_DIR}/UnicodeData.txt
    --name-aliases ${TASTOVA_UNICODE_DIR}/NameAliases.txt
    --jamo ${TASTOVA_UNICODE_DIR}/Jamo.txt
    --emoji-test ${TASTOVA_UNICODE_DIR}/emoji/emoji-test.txt
    --annotations ${TASTOVA_UNICODE_DIR}/cldr/common/annotations/de.xml
                  ${TASTOVA_UNICODE_DIR}/cldr/common/annotationsDerived/de.xml
    --everyday-names ${everyday_names}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/build-index.py ${index_sources} ${everyday_names}
  COMMENT "Building the character index")

add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/web.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_bundle}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${web_source} ${web_bundle}
  COMMAND ${CMAKE_COMMAND} -E copy ${index_file} ${web_bundle}/index.js
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/web.stamp
  DEPENDS ${web_files} ${index_file}
  COMMENT "Copying the page into the bundle")
add_custom_target(tastova_web ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/web.stamp)
add_dependencies(tastova tastova_web)
include(${PROJECT_SOURCE_DIR}/cmake/Install.cmake)
