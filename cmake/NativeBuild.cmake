# Settings of the native Linux build of the platform-free core.

if(TESSAROXA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TESSAROXA_FUZZ needs clang: configure with cmake --preset fuzz")
  endif()
  # A smoke run over the corpus in every CI run; the long runs are made by hand.
  set(TESSAROXA_FUZZ_SECONDS 5 CACHE STRING "Seconds each fuzzer runs under CTest")
  set(TESSAROXA_FUZZ_INPUT_SECONDS 10 CACHE STRING "Seconds one input may take before it counts as a hang")
  # The fuzz build turns BUILD_TESTING off, which leaves CTest disabled; the fuzz.*
  # tests still need it.
  enable_testing()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
else()
  # -O1 is enough for the sanitizers and for the pace of the tests, and the libraries
  # compile faster than at -O2. The warnings that only optimisation finds still come
  # from the Windows builds, which compile the same core at -O2; the benchmarks that
  # compile the core again without the sanitizers drop these options and keep -O2.
  add_compile_options(-O1 -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(GTest REQUIRED)
find_package(ZLIB REQUIRED)
