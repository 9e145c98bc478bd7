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
