# Warnings on for our own targets; call halvorn_warnings(target).
function(halvorn_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
                                           -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
endfunction()

# A module library from every source file in its folder.
function(halvorn_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(halvorn_${name} STATIC ${sources})
  target_include_directories(halvorn_${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(halvorn_${name} PUBLIC ${ARG_DEPENDS})
  halvorn_warnings(halvorn_${name})
endfunction()
