# The WebAssembly build (the preset web, into build-web/): the library with
# SSE2 as WebAssembly's SIMD128 and without threads, and scrutext for node
# in the npm package folder build-web/npm/, whose bin scrutext takes the
# switches and the file of the native program and writes the same report.
if(SCRUTEXT_THREADS)
  message(FATAL_ERROR "The WebAssembly build runs without threads: configure with -DSCRUTEXT_THREADS=OFF (the preset web does)")
endif()
# The SSE2 walks as SIMD128, which every current browser and node 16 or
# later run; off, the library takes its byte by byte walks.
option(SCRUTEXT_WEB_SIMD "Compile the vector walks to WebAssembly SIMD128" ON)
set(SCRUTEXT_WEB_FLAGS "")
if(SCRUTEXT_WEB_SIMD)
  set(SCRUTEXT_WEB_FLAGS -msimd128 -msse2)
endif()
target_compile_options(scrutext_core PRIVATE ${SCRUTEXT_WEB_FLAGS})
target_compile_options(scrutext PRIVATE ${SCRUTEXT_WEB_FLAGS})

set(SCRUTEXT_NPM ${CMAKE_BINARY_DIR}/npm)
# The program reads its file and writes its report through node's own file
# calls (NODERAWFS), so that any path, a pipe and the report's bytes pass
# as they are; memory grows as it is needed. The stack is 256 KB: main
# keeps its two output buffers of 64 KB there, and the library, which keeps
# its large buffers off it, needs less than 45 KB.
target_link_options(scrutext PRIVATE
  -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=262144
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/web/nodefetch.js")
set_target_properties(scrutext PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${SCRUTEXT_NPM}/lib
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/nodefetch.js)

# npm wants three numbers.
set(SCRUTEXT_NPM_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0)
if(PROJECT_VERSION_PATCH)
  set(SCRUTEXT_NPM_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
endif()
configure_file(src/web/package.json.in ${SCRUTEXT_NPM}/package.json @ONLY)
configure_file(src/web/bin.js ${SCRUTEXT_NPM}/bin/scrutext.js COPYONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
configure_file(LICENSE ${SCRUTEXT_NPM}/LICENSE COPYONLY)

# For timing the check apart from node's start (bench/web-check.js): the
# same program, run again and again in one process.
add_executable(scrutext_repeat src/cli/main.cpp src/cli/help.cpp)
target_link_libraries(scrutext_repeat PRIVATE scrutext_core scrutext_report scrutext_switches)
target_include_directories(scrutext_repeat PRIVATE ${CMAKE_BINARY_DIR}/include/scrutext)
target_compile_options(scrutext_repeat PRIVATE ${SCRUTEXT_WARNINGS} ${SCRUTEXT_WEB_FLAGS})
target_link_options(scrutext_repeat PRIVATE
  -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=262144
  -sINVOKE_RUN=0 -sEXPORTED_RUNTIME_METHODS=callMain
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/web/nodefetch.js")
set_target_properties(scrutext_repeat PROPERTIES
  OUTPUT_NAME scrutext-repeat
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# The JavaScript module: an ES module over the one collector, for node 18
# or later, browsers and workers, in the package beside the bin. nlohmann-json
# is header-only: its folder alone is given, not the host's /usr/include.
find_path(SCRUTEXT_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT SCRUTEXT_JSON_INCLUDE)
  message(FATAL_ERROR "The module needs nlohmann-json (Debian package nlohmann-json3-dev): run ./setup")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/json-include)
file(CREATE_LINK ${SCRUTEXT_JSON_INCLUDE}/nlohmann ${CMAKE_BINARY_DIR}/json-include/nlohmann SYMBOLIC)
# The fingerprints need SHA-256: nettle's, built for WebAssembly from its
# Debian source (./setup --web fetches it). Without that source the module
# is built without fingerprints, and says so.
set(SCRUTEXT_WEB_NETTLE_SOURCE ${CMAKE_SOURCE_DIR}/build-deps/nettle-source CACHE PATH
    "nettle's source (cmake/nettle-source.sh fetches Debian's), built for the module's SHA-256")
if(EXISTS ${SCRUTEXT_WEB_NETTLE_SOURCE}/sha2.h)
  include(ExternalProject)
  set(nettle_prefix ${CMAKE_BINARY_DIR}/nettle)
  set(nettle_env ${CMAKE_COMMAND} -E env NODE_PATH=${SCRUTEXT_NODE_MODULES})
  ExternalProject_Add(nettle_wasm
    SOURCE_DIR ${SCRUTEXT_WEB_NETTLE_SOURCE}
    PREFIX ${nettle_prefix}
    CONFIGURE_COMMAND ${nettle_env} emconfigure <SOURCE_DIR>/configure --prefix=${nettle_prefix}
      --host=wasm32-unknown-emscripten --disable-assembler --disable-shared --disable-public-key
      --disable-documentation --disable-openssl --disable-fat
    BUILD_COMMAND ${nettle_env} emmake make libnettle.a
    # The library and the two headers the digest reads; nettle's own
    # install target would regenerate its configure script first.
    INSTALL_COMMAND ${CMAKE_COMMAND} -E make_directory ${nettle_prefix}/include/nettle ${nettle_prefix}/lib
      COMMAND ${CMAKE_COMMAND} -E copy <SOURCE_DIR>/sha2.h <SOURCE_DIR>/nettle-types.h ${nettle_prefix}/include/nettle/
      COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/libnettle.a ${nettle_prefix}/lib/
    BUILD_BYPRODUCTS ${nettle_prefix}/lib/libnettle.a
    LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)
  file(MAKE_DIRECTORY ${nettle_prefix}/include)
  set(SCRUTEXT_WEB_DIGEST src/review/digest.cpp)
  set(SCRUTEXT_WEB_FINGERPRINTS 1)
else()
  message(WARNING "No nettle source at ${SCRUTEXT_WEB_NETTLE_SOURCE}: the module makes no fingerprints "
                  "(./setup --web fetches it)")
  set(SCRUTEXT_WEB_DIGEST src/web/nodigest.cpp)
  set(SCRUTEXT_WEB_FINGERPRINTS 0)
endif()
add_executable(scrutext_module
  src/web/module.cpp src/web/resultjson.cpp
  src/review/collect.cpp src/review/fingerprint.cpp ${SCRUTEXT_WEB_DIGEST})
target_link_libraries(scrutext_module PRIVATE scrutext_core scrutext_report)
target_include_directories(scrutext_module PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/json-include)
target_compile_definitions(scrutext_module PRIVATE SCRUTEXT_WEB_FINGERPRINTS=${SCRUTEXT_WEB_FINGERPRINTS})
target_compile_options(scrutext_module PRIVATE ${SCRUTEXT_WARNINGS} ${SCRUTEXT_WEB_FLAGS})
target_link_options(scrutext_module PRIVATE
  -sENVIRONMENT=web,worker,node -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createChecker
  -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=262144 -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sFILESYSTEM=0
  -sNODEJS_CATCH_EXIT=0 -sNODEJS_CATCH_REJECTION=0
  -sEXPORTED_FUNCTIONS=_malloc,_free,_scrutext_check,_scrutext_report,_scrutext_report_size,_scrutext_report_text,_scrutext_report_text_size,_scrutext_errors,_scrutext_errors_size,_scrutext_json,_scrutext_json_size,_scrutext_release
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/web/nodefetch.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/web/esmnode.js")
if(SCRUTEXT_WEB_FINGERPRINTS)
  add_dependencies(scrutext_module nettle_wasm)
  target_include_directories(scrutext_module PRIVATE ${nettle_prefix}/include)
  target_link_libraries(scrutext_module PRIVATE ${nettle_prefix}/lib/libnettle.a)
endif()
set_target_properties(scrutext_module PROPERTIES
  OUTPUT_NAME checker SUFFIX .mjs
  RUNTIME_OUTPUT_DIRECTORY ${SCRUTEXT_NPM}/lib
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/src/web/nodefetch.js;${CMAKE_SOURCE_DIR}/src/web/esmnode.js")
# The module's own script, its types and its worker.
foreach(file scrutext.mjs scrutext.d.ts worker.mjs)
  configure_file(src/web/${file} ${SCRUTEXT_NPM}/${file} COPYONLY)
endforeach()
