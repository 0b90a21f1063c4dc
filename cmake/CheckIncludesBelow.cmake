# cmake -DFOLDER=<folder> -DABOVE=<name>[,<name>...] [-DSTAMP=<file>] -P CheckIncludesBelow.cmake
# Fails when a header or source file under FOLDER includes a header by a path from the
# repository root that starts with one of the ABOVE folders ("controls/..."); touches
# STAMP when none does.

if(NOT FOLDER OR NOT ABOVE)
  message(FATAL_ERROR "CheckIncludesBelow.cmake needs FOLDER and ABOVE")
endif()
string(REPLACE "," "|" above_pattern "${ABOVE}")
file(GLOB_RECURSE files ${FOLDER}/*.h ${FOLDER}/*.cpp)
set(offences)
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${above_pattern})/")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND offences "  ${file}: ${line}")
  endforeach()
endforeach()
if(offences)
  list(JOIN offences "\n" text)
  string(REPLACE "," ", " above "${ABOVE}")
  message(FATAL_ERROR "${FOLDER} sits below ${above} in the layout but includes from it:\n${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
