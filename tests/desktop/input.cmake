# The input layers' helper programs and their contract tests, each run in a private X session.
pkg_check_modules(INPUT_GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
foreach(program target owner)
  add_executable(input_${program} target/${program}.cpp)
  target_link_libraries(input_${program} PRIVATE PkgConfig::INPUT_GTK3 tastova_warnings)
endforeach()
pkg_check_modules(INPUT_X11 REQUIRED IMPORTED_TARGET x11)
foreach(program stubborn vanishing)
  add_executable(input_${program} target/${program}.cpp)
  target_link_libraries(input_${program} PRIVATE PkgConfig::INPUT_X11 tastova_warnings)
endforeach()

# The keysyms typed characters are sent with, as the toolkits read them; no display needed.
pkg_check_modules(INPUT_XKBCOMMON REQUIRED IMPORTED_TARGET xkbcommon)
add_executable(keysyms_test keysyms_test.cpp)
target_compile_definitions(keysyms_test PRIVATE
  TASTOVA_ENTRIES="${PROJECT_SOURCE_DIR}/resources/web/entries.js")
target_link_libraries(keysyms_test PRIVATE platform_typing PkgConfig::INPUT_GTK3
  PkgConfig::INPUT_XKBCOMMON GTest::gtest_main tastova_warnings)
add_test(NAME desktop_keysyms COMMAND keysyms_test)
set_tests_properties(desktop_keysyms PROPERTIES LABELS desktop)

file(GLOB input_tests CONFIGURE_DEPENDS input_*.cpp)
add_executable(input_contract ${input_tests} target/Desktop.cpp target/Requestor.cpp)
target_include_directories(input_contract PRIVATE target ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(input_contract PRIVATE platform_x11 platform_gtk platform_posix tastova_core
  PkgConfig::INPUT_GTK3
  PkgConfig::INPUT_X11 GTest::gtest_main tastova_warnings)
# The long typing cases under each layout (a 2 000-character mixed text into a GTK field, up to
# a minute and more each on two busy cores) run in a session of their own, beside the rest.
foreach(part contract:-Layouts/* layouts:Layouts/*)
  string(REPLACE ":" ";" part ${part})
  list(GET part 0 name)
  list(GET part 1 filter)
  add_test(NAME desktop_input_${name}
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/xsession.sh $<TARGET_FILE:input_contract>
      --gtest_filter=${filter})
  # A filter that matched nothing would pass too.
  set_tests_properties(desktop_input_${name} PROPERTIES LABELS desktop TIMEOUT 300
    ENVIRONMENT "INPUT_TARGET=$<TARGET_FILE:input_target>;INPUT_OWNER=$<TARGET_FILE:input_owner>;INPUT_STUBBORN=$<TARGET_FILE:input_stubborn>;INPUT_VANISHING=$<TARGET_FILE:input_vanishing>"
    PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] [1-9]" FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]")
endforeach()

# End to end: the real bundle and its page, typing into the GTK field.
add_test(NAME desktop_input_page
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/xsession.sh bash ${CMAKE_CURRENT_SOURCE_DIR}/input_page.sh)
set_tests_properties(desktop_input_page PROPERTIES LABELS desktop TIMEOUT 180
  ENVIRONMENT "TASTOVA_BUNDLE=${TASTOVA_BUNDLE};INPUT_TARGET=$<TARGET_FILE:input_target>;INPUT_OWNER=$<TARGET_FILE:input_owner>")

# The real bundle in headless Wayland sessions (scripts/wlsession.sh): sway, and weston.
if(TARGET platform_wayland)
  function(tastova_wayland_test name script)
    add_test(NAME desktop_wayland_${name}
      COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/wlsession.sh ${ARGN}
        bash ${CMAKE_CURRENT_SOURCE_DIR}/wayland_${script}.sh)
    set_tests_properties(desktop_wayland_${name} PROPERTIES LABELS desktop TIMEOUT 180
      ENVIRONMENT "TASTOVA_BUNDLE=${TASTOVA_BUNDLE};INPUT_TARGET=$<TARGET_FILE:input_target>;INPUT_OWNER=$<TARGET_FILE:input_owner>")
  endfunction()
  tastova_wayland_test(sway sway --sway)
  tastova_wayland_test(sway_wrap sway_wrap --sway)
  tastova_wayland_test(sway_terminal sway_terminal --sway)
  tastova_wayland_test(sway_keysyms sway_keysyms --sway)
  tastova_wayland_test(sway_flood sway_flood --sway --without-xwayland)
  tastova_wayland_test(sway_xwayland sway_xwayland --sway)
  tastova_wayland_test(sway_signals sway_signals --sway --without-xwayland)
  # xterm reads 20 000 characters in a minute or more on two busy cores.
  set_tests_properties(desktop_wayland_sway_xwayland PROPERTIES TIMEOUT 300)
  tastova_wayland_test(weston weston --weston)
  tastova_wayland_test(weston_without_xwayland weston --weston --without-xwayland)
  # Runs the sessions itself, to kill them.
  add_test(NAME desktop_wayland_session_cleanup
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wayland_session_cleanup.sh)
  set_tests_properties(desktop_wayland_session_cleanup PROPERTIES LABELS desktop TIMEOUT 120
    ENVIRONMENT "TASTOVA_BUNDLE=${TASTOVA_BUNDLE}")
  add_test(NAME desktop_wayland_session_access
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wayland_session_access.sh)
  set_tests_properties(desktop_wayland_session_access PROPERTIES LABELS desktop TIMEOUT 60
    SKIP_RETURN_CODE 77)

  # The Wayland layer on its own: in headless sway, the toplevels and data control; in weston,
  # GTK's clipboard. Both without Xwayland.
  file(GLOB wayland_layer_tests CONFIGURE_DEPENDS wayland/*.cpp)
  add_executable(wayland_layer ${wayland_layer_tests})
  target_include_directories(wayland_layer PRIVATE ${PROJECT_SOURCE_DIR}/tests
    ${PROJECT_SOURCE_DIR}/platform/wayland)
  # The toplevels' own headers name the generated protocol code.
  target_link_libraries(wayland_layer PRIVATE platform_wayland platform_posix wayland_protocols
    PkgConfig::INPUT_GTK3 GTest::gtest_main tastova_warnings)
  foreach(session sway:-Toolkit/* weston:Toolkit/*)
    string(REPLACE ":" ";" session ${session})
    list(GET session 0 compositor)
    list(GET session 1 filter)
    add_test(NAME desktop_wayland_layer_${compositor}
      COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/wlsession.sh --${compositor} --without-xwayland
        $<TARGET_FILE:wayland_layer> --gtest_filter=${filter})
    # A filter that matched nothing would pass too.
    set_tests_properties(desktop_wayland_layer_${compositor} PROPERTIES LABELS desktop TIMEOUT 60
      ENVIRONMENT "INPUT_TARGET=$<TARGET_FILE:input_target>"
      PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] [1-9]" FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]")
  endforeach()
endif()
