# cmake -DOBJDUMP=<objdump> -DDLL=<file.dll> -DDEF=<file.def> -P CheckExports.cmake
# Fails unless the DLL exports exactly the names of its .def file, undecorated.

file(STRINGS ${DEF} def_lines)
set(expected)
set(in_exports FALSE)
foreach(line IN LISTS def_lines)
  string(REGEX REPLACE ";.*$" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^(LIBRARY|NAME|DESCRIPTION|STACKSIZE|HEAPSIZE|SECTIONS|VERSION)( |$)")
    set(in_exports FALSE)
  elseif(line MATCHES "^EXPORTS( |$)")
    set(in_exports TRUE)
  elseif(in_exports AND line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)")
    list(APPEND expected ${CMAKE_MATCH_1})
  endif()
endforeach()

execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "${OBJDUMP} -p ${DLL} failed")
endif()
# The name pointer table lists one "[   n] Name" line per named export.
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([ \t]+\\[[ 0-9]+\\][^\n]*\n)*)" _ "${dump}")
# Each line becomes "Name;": a list element holding "]" would stop CMake from
# splitting the list at the semicolons after it.
string(REGEX REPLACE "[^\n]*\\][ \t]*([^ \t\n]+)[^\n]*\n" "\\1;" actual "${CMAKE_MATCH_1}")
string(REGEX REPLACE ";$" "" actual "${actual}")

list(SORT expected)
list(SORT actual)
if(NOT "${expected}" STREQUAL "${actual}")
  message(FATAL_ERROR "exports of ${DLL} differ from ${DEF}\n  expected: ${expected}\n  found:    ${actual}")
endif()
list(LENGTH actual count)
message(STATUS "${DLL}: ${count} exports as in its .def file")
