# Third-party libraries of the Windows builds: built once per target by
# deps/build-deps.sh into a cache outside the source tree, then imported here.

set(TESSAROXA_DEPS_PREFIX "" CACHE PATH "Prefix of prebuilt dependencies (empty: build or reuse the cache)")
if(NOT TESSAROXA_DEPS_PREFIX)
  message(STATUS "Dependencies for ${TESSAROXA_TRIPLE}: building or reusing the cache")
  execute_process(
    COMMAND bash ${PROJECT_SOURCE_DIR}/deps/build-deps.sh ${TESSAROXA_TRIPLE}
    OUTPUT_VARIABLE deps_output
    RESULT_VARIABLE deps_result)
  if(deps_result)
    message(FATAL_ERROR "deps/build-deps.sh ${TESSAROXA_TRIPLE} failed; its message above names the package and what to do")
  endif()
  string(STRIP "${deps_output}" deps_output)
  string(REGEX REPLACE ".*\n" "" deps_prefix "${deps_output}")
else()
  set(deps_prefix ${TESSAROXA_DEPS_PREFIX})
endif()
if(NOT EXISTS ${deps_prefix}/include/png.h)
  message(FATAL_ERROR "No dependency prefix at '${deps_prefix}'")
endif()
message(STATUS "Dependencies: ${deps_prefix}")

list(APPEND CMAKE_FIND_ROOT_PATH ${deps_prefix})
list(APPEND CMAKE_PREFIX_PATH ${deps_prefix})
find_package(GTest CONFIG REQUIRED)

function(tessaroxa_import_static name file)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${file})
  target_include_directories(${name} INTERFACE ${ARGN})
endfunction()

# zlib is Debian's MinGW build; the static archive, so no zlib1.dll is needed.
tessaroxa_import_static(tx::zlib /usr/${TESSAROXA_TRIPLE}/lib/libz.a /usr/${TESSAROXA_TRIPLE}/include)
tessaroxa_import_static(tx::jpeg ${deps_prefix}/lib/libjpeg.a ${deps_prefix}/include)
tessaroxa_import_static(tx::png ${deps_prefix}/lib/libpng16.a ${deps_prefix}/include)
target_link_libraries(tx::png INTERFACE tx::zlib)
tessaroxa_import_static(tx::gif ${deps_prefix}/lib/libgif.a ${deps_prefix}/include)
