# A protocol's XML file, named by its path, that must declare `interface` at `version` or
# later; the configure fails naming the Debian package to install when it does not.
function(wayland_protocol_file variable path interface version package)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "Wayland protocol file ${path} is missing: install ${package}")
  endif()
  file(READ "${path}" xml)
  if(NOT xml MATCHES "<interface name=\"${interface}\" version=\"([0-9]+)\"")
    message(FATAL_ERROR "${path} declares no ${interface}: install ${package}")
  endif()
  if(CMAKE_MATCH_1 LESS version)
    message(FATAL_ERROR "${path} declares ${interface} version ${CMAKE_MATCH_1}, version "
      "${version} is needed: install a newer ${package}")
  endif()
  set(${variable} "${path}" PARENT_SCOPE)
endfunction()
