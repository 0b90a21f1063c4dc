# Keeps the arrows between the folders pointing down the layout: every folder's
# headers are reachable from the repository root, so neither the include path nor the
# linker stops a lower folder from reaching one above it; these checks do.
#
# tessaroxa_add_layers(<folder>...)
#   Adds the library folders, lowest layer first, and keeps each below the folders
#   after it. A target made under a folder (its tests and benchmarks included) may
#   link and depend on targets of its own folder, of the folders before it and of no
#   folder of the list (third-party libraries, tools, the build's own helpers), and
#   the same holds for its include folders (sources or build tree): the configure step
#   fails, naming each target that reaches up. The build of a folder's targets fails
#   when one of its sources includes a header by a path that starts with a folder after
#   it (cmake/CheckIncludesBelow.cmake).
macro(tessaroxa_add_layers)
  foreach(_tessaroxa_layer IN ITEMS ${ARGN})
    add_subdirectory(${_tessaroxa_layer})
  endforeach()
  unset(_tessaroxa_layer)
  set_property(GLOBAL PROPERTY TESSAROXA_LAYERS ${ARGN})
  # At the end of the configure step, when every folder has made its targets.
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _tessaroxa_keep_layers)
endmacro()

# The targets made in <dir> and the folders below it.
function(_tessaroxa_targets_under dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _tessaroxa_targets_under(${subdir} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The targets that <target> links or depends on, one step.
function(_tessaroxa_direct_uses target out)
  set(uses)
  get_target_property(type ${target} TYPE)
  set(properties INTERFACE_LINK_LIBRARIES MANUALLY_ADDED_DEPENDENCIES)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    list(APPEND properties LINK_LIBRARIES)
  endif()
  foreach(property IN LISTS properties)
    get_target_property(items ${target} ${property})
    foreach(item IN LISTS items)
      # Items linked from another folder carry "::@(id)" marks; LINK_ONLY wraps what
      # only the link line sees; tessaroxa_link binds a deliverable by its file.
      string(REGEX REPLACE "::@.*$" "" item "${item}")
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      string(REGEX REPLACE "^\\$<TARGET_FILE:(.*)>$" "\\1" item "${item}")
      if(item AND TARGET ${item})
        get_target_property(aliased ${item} ALIASED_TARGET)
        if(aliased)
          set(item ${aliased})
        endif()
        list(APPEND uses ${item})
      endif()
    endforeach()
  endforeach()
  set(${out} ${uses} PARENT_SCOPE)
endfunction()

# The position of the folder whose sources or build files hold <path>, or -1.
function(_tessaroxa_layer_of_path path layers out)
  set(${out} -1 PARENT_SCOPE)
  if(NOT IS_ABSOLUTE "${path}")
    return()
  endif()
  set(index 0)
  foreach(folder IN LISTS layers)
    foreach(root IN ITEMS ${PROJECT_SOURCE_DIR}/${folder} ${PROJECT_BINARY_DIR}/${folder})
      cmake_path(IS_PREFIX root "${path}" NORMALIZE inside)
      if(inside)
        set(${out} ${index} PARENT_SCOPE)
        return()
      endif()
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()

# Checking each target's own links is enough: a path from a folder to one above it
# through the folders' targets has a first step that goes up. (Targets outside the
# list, the tools', are not walked through.)
function(_tessaroxa_keep_layers)
  get_property(layers GLOBAL PROPERTY TESSAROXA_LAYERS)
  # layer_<target>: the position of the folder that made it.
  set(index 0)
  foreach(folder IN LISTS layers)
    _tessaroxa_targets_under(${PROJECT_SOURCE_DIR}/${folder} targets_${index})
    foreach(target IN LISTS targets_${index})
      set(layer_${target} ${index})
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()

  set(offences)
  set(index 0)
  foreach(folder IN LISTS layers)
    foreach(target IN LISTS targets_${index})
      _tessaroxa_direct_uses(${target} uses)
      list(REMOVE_DUPLICATES uses)
      foreach(used IN LISTS uses)
        if(DEFINED layer_${used} AND layer_${used} GREATER index)
          list(GET layers ${layer_${used}} above)
          list(APPEND offences "  ${target} (${folder}) uses ${used} (${above})")
        endif()
      endforeach()
      # Include folders of its own, such as the generated files of a folder.
      get_target_property(dirs ${target} INCLUDE_DIRECTORIES)
      get_target_property(interface_dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
      foreach(dir IN LISTS dirs interface_dirs)
        _tessaroxa_layer_of_path("${dir}" "${layers}" dir_layer)
        if(dir_layer GREATER index)
          list(GET layers ${dir_layer} above)
          list(APPEND offences "  ${target} (${folder}) includes from ${dir} (${above})")
        endif()
      endforeach()
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()
  if(offences)
    list(JOIN offences "\n" text)
    list(JOIN layers " " order)
    message(FATAL_ERROR "A folder's targets may use only those of its own folder and the "
      "folders before it in tessaroxa_add_layers (top CMakeLists.txt: ${order}):\n${text}")
  endif()

  # The top folder has none above it.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/layers)
  list(LENGTH layers count)
  math(EXPR last "${count} - 1")
  foreach(index RANGE 0 ${last})
    math(EXPR next "${index} + 1")
    if(next LESS count)
      list(GET layers ${index} folder)
      list(SUBLIST layers ${next} -1 above)
      _tessaroxa_check_includes_below(${folder} "${above}" "${targets_${index}}")
    endif()
  endforeach()
endfunction()

# A build step that scans <folder>'s sources for includes from the <above> folders,
# run before its <targets> are compiled and again when one of the sources changes.
function(_tessaroxa_check_includes_below folder above targets)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  set(script ${PROJECT_SOURCE_DIR}/cmake/CheckIncludesBelow.cmake)
  set(stamp ${CMAKE_BINARY_DIR}/layers/${folder}_includes_below.stamp)
  string(REPLACE ";" "," above_list "${above}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${PROJECT_SOURCE_DIR}/${folder} -DABOVE=${above_list}
      -DSTAMP=${stamp} -P ${script}
    DEPENDS ${sources} ${script}
    COMMENT "Checking that ${folder} includes nothing from the folders after it"
    VERBATIM)
  add_custom_target(${folder}_includes_below DEPENDS ${stamp})
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "UTILITY" AND NOT type STREQUAL "INTERFACE_LIBRARY")
      add_dependencies(${target} ${folder}_includes_below)
    endif()
  endforeach()
endfunction()

# The include check finds an upward include in a small fixture (and names it).
if(BUILD_TESTING)
  add_test(NAME layers.includes_below
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${PROJECT_SOURCE_DIR}/cmake/tests/upward_include
      -DABOVE=designer,controls -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludesBelow.cmake)
  set_tests_properties(layers.includes_below PROPERTIES
    PASS_REGULAR_EXPRESSION "page_win\\.h: #[ ]*include \"controls/ruler_win\\.h\"")
endif()
