# Target helpers shared by every folder. Targets are defined once, here and in the
# folders' CMakeLists.txt; nothing else keeps a list of sources.

add_library(tessaroxa_settings INTERFACE)
target_compile_options(tessaroxa_settings INTERFACE
  -Wall -Wextra $<$<BOOL:${TESSAROXA_WERROR}>:-Werror>)
# Headers are included by their path from the repository root ("common/numeric.h").
target_include_directories(tessaroxa_settings INTERFACE ${PROJECT_SOURCE_DIR})
if(WIN32)
  target_compile_definitions(tessaroxa_settings INTERFACE
    UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)
endif()
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  # The x87 unit keeps intermediate results in 80 bits, so the same double expression
  # truncates or rounds otherwise than in the 64-bit build (1920 * 25.4 / 508 comes out
  # just below 96): SSE2 computes doubles as the 64-bit build does. Windows calls back
  # with a stack aligned to 4 bytes only, so functions that keep SSE values on the stack
  # realign it.
  target_compile_options(tessaroxa_settings INTERFACE -msse2 -mfpmath=sse -mstackrealign)
endif()

find_program(TESSAROXA_CCACHE ccache)
if(TESSAROXA_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${TESSAROXA_CCACHE})
  # ccache caches what is compiled with a precompiled header (the test programs) only
  # when told that its macros and time stamps may be trusted.
  set(CMAKE_CXX_COMPILER_LAUNCHER
    ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${TESSAROXA_CCACHE})
endif()

# The 64-bit Windows build and the native build run their programs directly, at build
# time (the preset templates) and in their tests. The 32-bit build runs its tests under
# an emulated 32-bit Wine that only a session of scripts/wine32 sets up, so it runs
# nothing while it builds: TESSAROXA_EMULATED_TESTS.
if(NOT WIN32 OR CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(TESSAROXA_RUN_TESTS ON)
  set(TESSAROXA_EMULATED_TESTS OFF)
else()
  set(TESSAROXA_RUN_TESTS OFF)
  set(TESSAROXA_EMULATED_TESTS ON)
endif()
set(TESSAROXA_TEST_TIMEOUT 300)

# The 32-bit build's window tests run much slower under the emulator than the 64-bit
# ones; it builds and runs only these (docs/developing.md). Its core and console
# tests all run.
set(TESSAROXA_WIN32_WINDOW_TESTS designer_end_to_end_tests CACHE STRING
  "Window test programs the 32-bit build builds and runs")

# The console test programs (the platform-free core tests among them) run on the
# shipped 32-bit build, and the core tests natively under the sanitizers too.
# The 64-bit preset turns them off in its build, where they would add much of its
# compile and link time for another run of the same tests; that build runs the window
# tests, which the emulator makes too slow to run all on the 32-bit one. They stay
# targets, built on request for a Wine debugger session, which the emulated 32-bit Wine
# cannot give.
option(TESSAROXA_WINDOWS_CONSOLE_TESTS
  "Build and run the console and core tests as Windows programs" ON)

# Debug information of the RelWithDebInfo builds: line tables and function names
# (-g1), which is what a backtrace needs (sanitizer reports, Wine's crash dumps), in
# less compile time than full information (-g). The 32-bit build carries none: Wine's
# debugger cannot attach to a process under the emulator, so no backtrace would use it.
# For a debugger session with local variables: -DTESSAROXA_DEBUG_INFO=-g.
if(WIN32 AND NOT TESSAROXA_RUN_TESTS)
  set(default_debug_info -g0)
else()
  set(default_debug_info -g1)
endif()
set(TESSAROXA_DEBUG_INFO ${default_debug_info} CACHE STRING
  "Debug information option of RelWithDebInfo builds (-g0, -g1 or -g)")
# The test code of the Windows builds carries none unless full information is asked
# for: a failure already names its file and line, and a crash in a test function is
# still named by the symbol table. Its line tables would add to its compile time and
# object size.
if(WIN32 AND NOT TESSAROXA_DEBUG_INFO STREQUAL "-g")
  set(test_debug_info -g0)
else()
  set(test_debug_info ${TESSAROXA_DEBUG_INFO})
endif()
target_compile_options(tessaroxa_settings INTERFACE
  $<$<CONFIG:RelWithDebInfo>:$<IF:$<BOOL:$<TARGET_PROPERTY:TESSAROXA_TEST_CODE>>,${test_debug_info},${TESSAROXA_DEBUG_INFO}>>)

# tessaroxa_add_core_library(<name> SOURCES ... [LINKS ...])
# Platform-free code: includes no Windows header, so it builds natively as well.
function(tessaroxa_add_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC tessaroxa_settings ${ARG_LINKS})
  tessaroxa_compile_in_batches(${name})
  # The fuzz build compiles only the libraries its fuzz targets link.
  if(TESSAROXA_FUZZ)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
endfunction()

# tessaroxa_add_win_library(<name> SOURCES ... [LINKS ...])
# Static Win32 glue shared by several deliverables (the framework, the seal model,
# the control set); only part of Windows builds.
function(tessaroxa_add_win_library name)
  _tessaroxa_add_win_code(${name} STATIC ${ARGN})
endfunction()

# tessaroxa_add_export_objects(<name> SOURCES ... [LINKS ...])
# A deliverable's exports (or its resources) as object files. The linker takes a
# static library's member only for a name some object needs, and a .def name is none:
# the deliverable links these objects whole. A test that calls the exports in its own
# process, over its own copy of the state behind them (a static library linked into
# several modules keeps a set of globals in each), links the same objects instead of
# compiling the sources again.
function(tessaroxa_add_export_objects name)
  _tessaroxa_add_win_code(${name} OBJECT ${ARGN})
endfunction()

# _tessaroxa_add_win_code(<name> STATIC|OBJECT SOURCES ... [LINKS ...])
function(_tessaroxa_add_win_code name type)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} ${type} ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC tessaroxa_settings)
  _tessaroxa_link_items(${name} PUBLIC ${ARG_LINKS})
  # A library of resources alone has no C++ to batch or to precompile headers for.
  list(FILTER ARG_SOURCES INCLUDE REGEX "\\.cpp$")
  if(ARG_SOURCES)
    tessaroxa_compile_in_batches(${name})
    tessaroxa_precompile_windows_headers(${name})
  endif()
endfunction()

# tessaroxa_add_deliverable(<name> [PROGRAM] [DEF <file.def>] [RC <file.rc>...]
#                           [DESCRIPTION <text>] SOURCES ... [IMPORTS ...] [LINKS ...])
# A DLL (or the program) of the product. IMPORTS are the other deliverables it binds
# to by name; LINKS are static libraries and system libraries.
function(tessaroxa_add_deliverable name)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(ARG "PROGRAM" "DEF;DESCRIPTION" "SOURCES;RC;IMPORTS;LINKS" ${ARGN})
  if(NOT ARG_DESCRIPTION)
    set(ARG_DESCRIPTION ${name})
  endif()
  set(version_rc ${CMAKE_CURRENT_BINARY_DIR}/${name}_version.rc)
  if(ARG_PROGRAM)
    set(TX_FILE_NAME ${name}.exe)
    set(TX_FILE_TYPE VFT_APP)
  else()
    set(TX_FILE_NAME ${name}.dll)
    set(TX_FILE_TYPE VFT_DLL)
  endif()
  set(TX_DESCRIPTION ${ARG_DESCRIPTION})
  set(TX_INTERNAL_NAME ${name})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.rc.in ${version_rc} @ONLY)

  if(ARG_PROGRAM)
    add_executable(${name} WIN32 ${ARG_SOURCES} ${ARG_RC} ${version_rc})
    target_link_options(${name} PRIVATE -municode)
  else()
    add_library(${name} SHARED ${ARG_SOURCES} ${ARG_DEF} ${ARG_RC} ${version_rc})
    # Exports keep the names of the .def file on both targets: without --kill-at the
    # 32-bit stdcall exports would carry their "@n" decoration.
    set_target_properties(${name} PROPERTIES PREFIX "" IMPORT_PREFIX "")
    target_link_options(${name} PRIVATE -Wl,--kill-at)
    if(ARG_DEF)
      tessaroxa_add_export_check(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DEF})
    endif()
  endif()
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  set_target_properties(${name} PROPERTIES TESSAROXA_DELIVERABLE ON)
  tessaroxa_compile_in_batches(${name})
  tessaroxa_precompile_windows_headers(${name})
  target_link_libraries(${name} PRIVATE tessaroxa_settings)
  tessaroxa_link(${name} ${ARG_IMPORTS} ${ARG_LINKS})
  install(TARGETS ${name} RUNTIME DESTINATION .)
  # Laying out the program folder needs every deliverable built first.
  if(TARGET program-folder)
    add_dependencies(program-folder ${name})
  endif()
endfunction()

# _tessaroxa_link_items(<target> <PUBLIC|PRIVATE> <item>...): links libraries; a
# deliverable DLL among them is bound by linking the DLL itself rather than its import
# library. The import library made from an undecorated .def lacks the "@n" names that
# 32-bit stdcall callers reference, while ld matches those to the DLL's undecorated
# exports. A static library passes the DLL on to the programs that link it.
function(_tessaroxa_link_items target scope)
  foreach(item IN LISTS ARGN)
    if(TARGET ${item})
      get_target_property(is_deliverable ${item} TESSAROXA_DELIVERABLE)
    else()
      set(is_deliverable OFF)
    endif()
    if(is_deliverable)
      target_link_libraries(${target} ${scope} $<TARGET_FILE:${item}>)
      add_dependencies(${target} ${item})
    else()
      target_link_libraries(${target} ${scope} ${item})
    endif()
  endforeach()
endfunction()

# tessaroxa_link(<target> <item>...): links libraries privately, deliverable DLLs bound
# by name (above).
function(tessaroxa_link target)
  _tessaroxa_link_items(${target} PRIVATE ${ARGN})
  if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_link_options(${target} PRIVATE -Wl,--enable-stdcall-fixup)
  endif()
endfunction()

# Compares the export table of a built DLL with the names of its .def file.
function(tessaroxa_add_export_check target def_file)
  add_test(NAME exports.${target}
    COMMAND ${CMAKE_COMMAND}
      -DOBJDUMP=${CMAKE_OBJDUMP} -DDLL=$<TARGET_FILE:${target}> -DDEF=${def_file}
      -P ${PROJECT_SOURCE_DIR}/cmake/CheckExports.cmake)
  set_tests_properties(exports.${target} PROPERTIES LABELS exports)
  # tools/target_probe loads each of them on the target and resolves these names.
  set_property(GLOBAL APPEND PROPERTY TESSAROXA_EXPORT_DEFINITIONS "${target}|${def_file}")
endfunction()

# Precompiled headers: each is made once per build by a holder (an object library outside
# the default build) and reused by every target of its kind, so that the system and
# GoogleTest headers are parsed once rather than once a source or batch. It is included
# before the first line of each source. A source that must define a macro before its
# <windows.h> opts out with the source property SKIP_PRECOMPILE_HEADERS; a target whose
# macros make the header unusable is compiled without it: GCC says so, and that stays a
# warning.
#   tessaroxa_windows_pch       Win32 libraries and deliverables: <windows.h> and the
#                               standard headers most of them use.
#   tessaroxa_windows_test_pch  Windows tests (console, window): <windows.h>, GoogleTest.
#   tessaroxa_core_test_pch     core tests of the Windows builds: GoogleTest and standard
#                               headers, never <windows.h>, so platform-free code sees
#                               no Windows macro.
# Standard headers most of the code uses; they declare names only in namespace std, so
# that a source sees no other overload or macro than it would without them. The optimised
# libraries leave out those that bring std::basic_string (<string>, <string_view>,
# <memory>): GCC 12 does not keep a header's "#pragma GCC diagnostic" in a precompiled
# header, and the ones with which the standard library silences false -Warray-bounds and
# -Wstringop-overflow reports on its inlined string copies would be lost.
set(TESSAROXA_PCH_LIBRARY_HEADERS
  <algorithm> <array> <cstdint> <functional> <optional> <span> <utility> <vector>)
set(TESSAROXA_PCH_TEST_HEADERS ${TESSAROXA_PCH_LIBRARY_HEADERS} <memory> <string> <string_view>)

# _tessaroxa_reuse_pch(<target> <holder> [OPTIONS ...] [LINKS ...] HEADERS ...)
function(_tessaroxa_reuse_pch target holder)
  cmake_parse_arguments(ARG "" "" "OPTIONS;LINKS;HEADERS" ${ARGN})
  if(NOT TARGET ${holder})
    set(anchor ${CMAKE_BINARY_DIR}/${holder}.cpp)
    file(CONFIGURE OUTPUT ${anchor}
      CONTENT "// Compiles the precompiled header ${holder}.\n")
    add_library(${holder} OBJECT EXCLUDE_FROM_ALL ${anchor})
    # Compiled with the options of the code that reuses it, or the compiler refuses it.
    get_target_property(test_code ${target} TESSAROXA_TEST_CODE)
    if(test_code)
      set_target_properties(${holder} PROPERTIES TESSAROXA_TEST_CODE ON)
    endif()
    target_link_libraries(${holder} PRIVATE tessaroxa_settings ${ARG_LINKS})
    target_compile_options(${holder} PRIVATE ${ARG_OPTIONS})
    target_precompile_headers(${holder} PRIVATE ${ARG_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
  target_compile_options(${target} PRIVATE -Wno-error=invalid-pch)
endfunction()

# tessaroxa_precompile_windows_headers(<target>): for Win32 glue made without the
# functions here (an object library, say); theirs already reuse it.
function(tessaroxa_precompile_windows_headers target)
  _tessaroxa_reuse_pch(${target} tessaroxa_windows_pch
    HEADERS <windows.h> ${TESSAROXA_PCH_LIBRARY_HEADERS})
endfunction()

# Test code is compiled without optimisation: the code under test keeps the build's
# own flags (its libraries are compiled apart), and unoptimised test code compiles
# faster. The native tests do without a precompiled header: under the sanitizers,
# loading one costs about what parsing GoogleTest does.
set(TESSAROXA_TEST_COMPILE_OPTIONS -O0)
# Unoptimised, the test code of the native build spends much of its compile time on
# UBSan's null and alignment checks of its own every access. A null dereference there
# still faults and ASan reports it with its stack, x86 reads unaligned data as such,
# and the libraries under test keep every check.
if(NOT WIN32)
  list(APPEND TESSAROXA_TEST_COMPILE_OPTIONS -fno-sanitize=null,alignment)
endif()

# _tessaroxa_compile_as_test(<target> <mode>)
function(_tessaroxa_compile_as_test target mode)
  set_target_properties(${target} PROPERTIES TESSAROXA_TEST_CODE ON)
  target_compile_options(${target} PRIVATE ${TESSAROXA_TEST_COMPILE_OPTIONS})
  tessaroxa_compile_in_batches(${target})
  if(NOT WIN32)
    return()
  endif()
  if(mode STREQUAL "core")
    _tessaroxa_reuse_pch(${target} tessaroxa_core_test_pch
      OPTIONS ${TESSAROXA_TEST_COMPILE_OPTIONS} LINKS GTest::gmock GTest::gtest
      HEADERS <gtest/gtest.h> <gmock/gmock.h> ${TESSAROXA_PCH_TEST_HEADERS})
  else()
    _tessaroxa_reuse_pch(${target} tessaroxa_windows_test_pch
      OPTIONS ${TESSAROXA_TEST_COMPILE_OPTIONS} LINKS GTest::gmock GTest::gtest
      HEADERS <windows.h> <gtest/gtest.h> <gmock/gmock.h>)
  endif()
endfunction()

# Test programs, libraries and deliverables are compiled in CMake's unity batches of up to
# eight sources: <windows.h>, GoogleTest and the templates the sources share are then
# compiled once a batch rather than once a source (the Win32 glue spends most of its
# compile time in the system headers). A source sees what the sources before it in its
# batch declared, so the file-local names of a target's sources (anonymous namespaces,
# statics, test helpers) must differ, and a macro a source defines is #undef'd at its end.
# The compiler reports a clash as a redefinition or an ambiguous call.
# Opt out: the target property UNITY_BUILD OFF, or the source property
# SKIP_UNITY_BUILD_INCLUSION ON.
#
# tessaroxa_compile_in_batches(<target>): for a library made without the functions here
# (an object library, say); theirs already are.
#
# Which sources meet in a batch follows the source list, so the next source added can
# make two unrelated ones clash. TESSAROXA_ONE_BATCH compiles each target as a single
# batch, where every pair of its sources meets. The win32 preset, the shipped build,
# sets it: every source Windows compiles is in that build, so CI fails on a clash when
# it is written. It costs that build about a tenth more compiler time, less than any
# separate check would.
option(TESSAROXA_ONE_BATCH
  "Compile each target as one batch, to find clashing file-local names" OFF)
if(TESSAROXA_ONE_BATCH)
  set(TESSAROXA_BATCH_SIZE 0)
else()
  set(TESSAROXA_BATCH_SIZE 8)
endif()
function(tessaroxa_compile_in_batches target)
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${TESSAROXA_BATCH_SIZE})
endfunction()

# tessaroxa_add_test(<name> MODE core|console|window SOURCES ... [LINKS ...])
#   core:    platform-free; built natively (sanitizers) and as a Windows console program.
#   console: Windows only, needs no display.
#   window:  Windows only, creates windows; runs on the test display.
function(tessaroxa_add_test name)
  cmake_parse_arguments(ARG "" "MODE" "SOURCES;LINKS" ${ARGN})
  if(NOT BUILD_TESTING)
    return()
  endif()
  if(NOT ARG_MODE MATCHES "^(core|console|window)$")
    message(FATAL_ERROR "tessaroxa_add_test(${name}): MODE must be core, console or window")
  endif()
  if(NOT WIN32 AND NOT ARG_MODE STREQUAL "core")
    return()
  endif()
  if(WIN32)
    set(label ${ARG_MODE})
    if(label STREQUAL "core")
      set(label console)
    endif()
  else()
    set(label native)
  endif()

  add_executable(${name} ${ARG_SOURCES})
  if(ARG_MODE STREQUAL "window")
    # Without a display the program stops before its first test, with one line.
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/common/tests/display_required_win.cpp)
  endif()
  tessaroxa_link(${name} tessaroxa_settings ${ARG_LINKS} GTest::gmock GTest::gtest_main)
  _tessaroxa_compile_as_test(${name} ${ARG_MODE})
  # The tests a build does not run stay defined, so folders may still refer to them, and
  # are built on request (cmake --build build/win32 --target <name>): the 32-bit build's
  # window tests beyond its list, and the console and core tests where
  # TESSAROXA_WINDOWS_CONSOLE_TESTS is off.
  if((TESSAROXA_EMULATED_TESTS AND label STREQUAL "window"
      AND NOT name IN_LIST TESSAROXA_WIN32_WINDOW_TESTS)
     OR (label STREQUAL "console" AND NOT TESSAROXA_WINDOWS_CONSOLE_TESTS))
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  # Results go where GTEST_OUTPUT says (scripts/test sets it for the closing count).
  add_test(NAME ${label}.${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  set_tests_properties(${label}.${name} PROPERTIES LABELS ${label} TIMEOUT ${TESSAROXA_TEST_TIMEOUT})
  if(WIN32)
    set_tests_properties(${label}.${name} PROPERTIES FIXTURES_REQUIRED wine)
  endif()
  if(label STREQUAL "window")
    # Window tests share one display, its focus and activation: one at a time. Their
    # chain is the longest part of a run, so it starts first and the console tests fill
    # the other cores beside it (CTest's own timings, once it has some, take over).
    set_tests_properties(${label}.${name} PROPERTIES RESOURCE_LOCK display COST 1000)
  endif()
endfunction()

# tessaroxa_add_fuzzer(<name> SOURCES ... [LINKS ...] [CORPUS <dir>] [MALLOC_LIMIT_MB <n>])
# A libFuzzer target of a parser of outside input; only in the clang fuzz build.
# CTest runs each briefly over its corpus; longer runs are made by hand. An input fails
# the run when it takes longer than TESSAROXA_FUZZ_INPUT_SECONDS, when the process
# grows past 2 GB, or when one allocation asks for more than MALLOC_LIMIT_MB (2 GB
# unless given): a parser with a cap of its own names a lower one, so that a tiny
# input costing a large block shows even where it fits the machine.
function(tessaroxa_add_fuzzer name)
  if(NOT TESSAROXA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "CORPUS;MALLOC_LIMIT_MB" "SOURCES;LINKS" ${ARGN})
  if(NOT ARG_MALLOC_LIMIT_MB)
    set(ARG_MALLOC_LIMIT_MB 2048)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tessaroxa_settings ${ARG_LINKS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  # libFuzzer adds what it finds to its first corpus folder: a scratch folder in the
  # build tree, so the source corpus only changes by hand.
  set(scratch_corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
  file(MAKE_DIRECTORY ${scratch_corpus})
  set(corpus_args ${scratch_corpus})
  if(ARG_CORPUS)
    list(APPEND corpus_args ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS})
  endif()
  # A per-input time limit makes a hang a failure, not a slow run.
  add_test(NAME fuzz.${name}
    COMMAND ${name} -max_total_time=${TESSAROXA_FUZZ_SECONDS} -timeout=${TESSAROXA_FUZZ_INPUT_SECONDS}
            -rss_limit_mb=2048 -malloc_limit_mb=${ARG_MALLOC_LIMIT_MB} ${corpus_args})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT ${TESSAROXA_TEST_TIMEOUT})
endfunction()
