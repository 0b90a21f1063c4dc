# Keeps the arrows between the folders pointing down the layout: every folder's
# headers are reachable from the repository root, so neither the include path nor the
# linker stops a lower folder from reaching one above it; these checks do.
#
# tessaroxa_keep_below(<folder> ABOVE <folder>...)
#   Called from <folder>'s own CMakeLists.txt, after its targets. The configure step
#   fails when a target defined under <folder> (its tests included) reaches a target
#   defined under one of the ABOVE folders through its link lists or dependencies,
#   directly or not; the build of <folder>'s targets fails when one of its sources
#   includes a header from them.
function(tessaroxa_keep_below folder)
  cmake_parse_arguments(ARG "" "" "ABOVE" ${ARGN})
  if(NOT ARG_ABOVE)
    message(FATAL_ERROR "tessaroxa_keep_below(${folder}): ABOVE names no folder")
  endif()
  # Deferred to the end of the configure step, when the folders above have made their
  # targets. Arguments of a deferred call are read when it runs, hence the EVAL.
  cmake_language(EVAL CODE "
    cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]]
      CALL _tessaroxa_check_links_below [[${folder}]] [[${ARG_ABOVE}]])")

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  set(script ${PROJECT_SOURCE_DIR}/cmake/CheckIncludesBelow.cmake)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${folder}_includes_below.stamp)
  string(REPLACE ";" "," above "${ARG_ABOVE}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${PROJECT_SOURCE_DIR}/${folder} -DABOVE=${above}
      -DSTAMP=${stamp} -P ${script}
    DEPENDS ${sources} ${script}
    COMMENT "Checking that ${folder} includes nothing from ${above}"
    VERBATIM)
  add_custom_target(${folder}_includes_below DEPENDS ${stamp})
  get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "UTILITY" AND NOT type STREQUAL "INTERFACE_LIBRARY")
      add_dependencies(${target} ${folder}_includes_below)
    endif()
  endforeach()
endfunction()

# The targets defined in <dir> and the folders below it.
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
      # only the link line sees.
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

function(_tessaroxa_check_links_below folder above)
  _tessaroxa_targets_under(${PROJECT_SOURCE_DIR}/${folder} starts)
  set(above_dirs)
  foreach(name IN LISTS above)
    list(APPEND above_dirs ${PROJECT_SOURCE_DIR}/${name})
  endforeach()
  foreach(start IN LISTS starts)
    # A walk through the uses, each target once; `via` keeps the path for the message.
    set(queue ${start})
    set(seen ${start})
    set(via_${start} ${start})
    while(queue)
      list(POP_FRONT queue current)
      _tessaroxa_direct_uses(${current} uses)
      foreach(used IN LISTS uses)
        if(used IN_LIST seen)
          continue()
        endif()
        list(APPEND seen ${used})
        set(via_${used} "${via_${current}} -> ${used}")
        get_target_property(imported ${used} IMPORTED)
        if(imported)
          continue()
        endif()
        get_target_property(dir ${used} SOURCE_DIR)
        foreach(above_dir IN LISTS above_dirs)
          cmake_path(IS_PREFIX above_dir "${dir}" NORMALIZE inside)
          if(inside)
            message(FATAL_ERROR
              "${folder} sits below ${above} in the layout, but ${via_${used}} reaches "
              "a target of ${dir}")
          endif()
        endforeach()
        list(APPEND queue ${used})
      endforeach()
    endwhile()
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
