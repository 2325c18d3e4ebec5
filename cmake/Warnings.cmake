# Warnings for the project's own code; CI turns them into errors through the presets.
add_library(tastova_warnings INTERFACE)
target_compile_options(tastova_warnings INTERFACE
  -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> $<$<CXX_COMPILER_ID:Clang>:-Wshadow> -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
