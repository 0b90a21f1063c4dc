# The program folder: "cmake --install <build>" (or the program-folder target) lays it
# out in the build tree, ready to run under Wine.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX ${CMAKE_BINARY_DIR}/Tessaroxa CACHE PATH "" FORCE)
endif()

set(TESSAROXA_PROGRAM_SUBFOLDERS
  "Languages" "My Seals" "Templates" "SealIcons" "Fonts" "SysCache"
  "Manufacturer" "Engrave Plugins")
foreach(folder IN LISTS TESSAROXA_PROGRAM_SUBFOLDERS)
  install(DIRECTORY DESTINATION "${folder}")
endforeach()

add_custom_target(program-folder
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR}
  COMMENT "Laying out the program folder in ${CMAKE_INSTALL_PREFIX}"
  USES_TERMINAL)
