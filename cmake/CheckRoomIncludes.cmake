# Fails when a file outside one of the browser's rooms (its subfolders) includes a header of the
# room other than the room's public header. The rooms' own tests in tests/browser test their
# pieces directly and may include any of them.
#   cmake -DSOURCE_DIR=<source tree> "-DPUBLIC_HEADERS=<room>/<Header.h>;..." -P CheckRoomIncludes.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/tests/*.h"
     "${SOURCE_DIR}/tests/*.cpp" "${SOURCE_DIR}/bench/*.h" "${SOURCE_DIR}/bench/*.cpp"
     "${SOURCE_DIR}/tools/*.h" "${SOURCE_DIR}/tools/*.cpp" "${SOURCE_DIR}/fuzz/*.h"
     "${SOURCE_DIR}/fuzz/*.cpp")
set(violations "")
foreach(file IN LISTS files)
  if(file MATCHES "^tests/browser/")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^#include \"browser/[A-Za-z0-9_]+/")
  foreach(include IN LISTS includes)
    string(REGEX MATCH "browser/([A-Za-z0-9_]+)/([^\"]+)" _ "${include}")
    set(room "${CMAKE_MATCH_1}")
    set(header "${room}/${CMAKE_MATCH_2}")
    if(file MATCHES "^src/browser/${room}/" OR header IN_LIST PUBLIC_HEADERS)
      continue()
    endif()
    string(APPEND violations "\n  ${file}: ${include}")
  endforeach()
endforeach()
if(violations)
  message(FATAL_ERROR "Headers of a browser room included from outside it (use the room's "
                      "public header: ${PUBLIC_HEADERS}):${violations}")
endif()
