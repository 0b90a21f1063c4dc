# Settings of the cross builds for Windows.

if(NOT TESSAROXA_TRIPLE)
  message(FATAL_ERROR "Configure the Windows build with one of the toolchain files in cmake/toolchains/")
endif()

# Deliverables carry libgcc, libstdc++ and winpthread inside, so the program folder
# needs no MinGW runtime DLL.
add_link_options(-static -static-libgcc -static-libstdc++)

if(TESSAROXA_RUN_TESTS OR TESSAROXA_EMULATED_TESTS)
  set(TESSAROXA_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  if(TESSAROXA_RUN_TESTS)
    find_program(TESSAROXA_WINE_LOADER wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
    find_program(TESSAROXA_WINESERVER wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH)
    if(NOT TESSAROXA_WINE_LOADER OR NOT TESSAROXA_WINESERVER)
      message(FATAL_ERROR "Wine's 64-bit loader is missing: apt-get install wine64")
    endif()
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
  else()
    # The 32-bit Wine lives in a root of its own (deps/wine32-root.sh) that a session of
    # scripts/wine32 prepares; wine-run.sh enters it, and with --server starts its server.
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine32-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
    set(TESSAROXA_WINE_LOADER ${CMAKE_BINARY_DIR}/wine-run.sh)
    set(TESSAROXA_WINESERVER "${CMAKE_BINARY_DIR}/wine-run.sh --server")
  endif()
  # The session starts the test display's window-state keeper, a Python script.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(TESSAROXA_SOURCE_DIR ${PROJECT_SOURCE_DIR})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-session.sh.in ${CMAKE_BINARY_DIR}/wine-session.sh @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

  # Every Windows test needs the prefix and its server: one start and one stop a run.
  add_test(NAME wine.start COMMAND ${CMAKE_BINARY_DIR}/wine-session.sh start)
  add_test(NAME wine.stop COMMAND ${CMAKE_BINARY_DIR}/wine-session.sh stop)
  # A new prefix takes about 20 s, and under the emulator up to four times that.
  set(start_timeout 180)
  if(TESSAROXA_EMULATED_TESTS)
    set(start_timeout 600)
  endif()
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine LABELS "console;window"
    TIMEOUT ${start_timeout})
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine LABELS "console;window")
endif()
