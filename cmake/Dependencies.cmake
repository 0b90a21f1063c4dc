# Third-party libraries of the Windows builds: built once per target by
# deps/build-deps.sh into a cache outside the source tree (scripts/test and scripts/run
# run it before they configure), then imported here. Configuring only looks for them:
# it installs and builds nothing.

set(TESSAROXA_DEPS_PREFIX "" CACHE PATH "Prefix of prebuilt dependencies (empty: the cache of deps/build-deps.sh)")
set(deps_prefix ${TESSAROXA_DEPS_PREFIX})
if(NOT deps_prefix)
  # Where deps/build-deps.sh puts them by default.
  if(DEFINED ENV{TESSAROXA_DEPS_CACHE} AND NOT "$ENV{TESSAROXA_DEPS_CACHE}" STREQUAL "")
    set(deps_cache $ENV{TESSAROXA_DEPS_CACHE})
  elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(deps_cache $ENV{XDG_CACHE_HOME}/tessaroxa-deps)
  else()
    set(deps_cache $ENV{HOME}/.cache/tessaroxa-deps)
  endif()
  file(REAL_PATH ${deps_cache}/${TESSAROXA_TRIPLE} deps_prefix)
endif()
set(deps_missing)
foreach(file include/png.h lib/libpng16.a include/jpeglib.h lib/libjpeg.a include/gif_lib.h
    lib/libgif.a lib/cmake/GTest/GTestConfig.cmake)
  if(NOT EXISTS ${deps_prefix}/${file})
    list(APPEND deps_missing ${file})
  endif()
endforeach()
if(deps_missing)
  if(IS_DIRECTORY ${deps_prefix})
    list(JOIN deps_missing ", " deps_missing)
    set(deps_missing "it lacks ${deps_missing}")
  else()
    set(deps_missing "no such folder")
  endif()
  message(FATAL_ERROR "The dependencies for ${TESSAROXA_TRIPLE} (libjpeg-turbo, libpng, giflib, "
    "GoogleTest) are missing from ${deps_prefix} (${deps_missing}). Build them once with\n"
    "  bash ${PROJECT_SOURCE_DIR}/deps/build-deps.sh ${TESSAROXA_TRIPLE}\n"
    "(it fetches Debian's sources and, run as root, installs what it lacks), or point "
    "TESSAROXA_DEPS_PREFIX at a prefix that holds them; then configure again.")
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
if(NOT EXISTS /usr/${TESSAROXA_TRIPLE}/lib/libz.a)
  message(FATAL_ERROR "/usr/${TESSAROXA_TRIPLE}/lib/libz.a is missing: apt-get install libz-mingw-w64-dev "
    "(scripts/test run as root installs it)")
endif()
tessaroxa_import_static(tx::zlib /usr/${TESSAROXA_TRIPLE}/lib/libz.a /usr/${TESSAROXA_TRIPLE}/include)
tessaroxa_import_static(tx::jpeg ${deps_prefix}/lib/libjpeg.a ${deps_prefix}/include)
tessaroxa_import_static(tx::png ${deps_prefix}/lib/libpng16.a ${deps_prefix}/include)
target_link_libraries(tx::png INTERFACE tx::zlib)
tessaroxa_import_static(tx::gif ${deps_prefix}/lib/libgif.a ${deps_prefix}/include)
