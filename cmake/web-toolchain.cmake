# Compiles to WebAssembly with Debian's emscripten, which ./setup --web
# installs: this file finds it and hands over to its own platform file.
find_program(SCRUTEXT_EMCC emcc)
if(NOT SCRUTEXT_EMCC)
  message(FATAL_ERROR "The web build needs emscripten: run ./setup --web, which installs what it lacks")
endif()
get_filename_component(SCRUTEXT_EMSCRIPTEN_ROOT ${SCRUTEXT_EMCC} REALPATH)
get_filename_component(SCRUTEXT_EMSCRIPTEN_ROOT ${SCRUTEXT_EMSCRIPTEN_ROOT} DIRECTORY)
include(${SCRUTEXT_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# emscripten's JavaScript tools need acorn, which Debian keeps among its
# node modules, outside node's own search path.
set(SCRUTEXT_NODE_MODULES /usr/share/nodejs CACHE PATH "Where the node modules that emscripten needs (acorn) are")
set(ENV{NODE_PATH} ${SCRUTEXT_NODE_MODULES})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${SCRUTEXT_NODE_MODULES})
