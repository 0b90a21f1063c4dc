# The shipped language packs, generated from their UTF-8 sources by the build-time
# langtool into "Languages\" of the program folder (the folder of the programs and
# test programs, bin/, and the installed one). The marker pack, for tests, stays out
# of the program folder: the Language menu lists every pack it finds there.
set(TESSAROXA_PACK_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/languages)
set(TESSAROXA_PACK_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Languages)
set(TESSAROXA_MARKER_PACK ${CMAKE_BINARY_DIR}/test-packs/MARKER.INI)

if(TESSAROXA_LANGTOOL)
  file(MAKE_DIRECTORY ${TESSAROXA_PACK_DIR} ${CMAKE_BINARY_DIR}/test-packs)
  set(pack_outputs)
  foreach(pack ENGLISH CHINESE_SIMPLIFIED)
    set(output ${TESSAROXA_PACK_DIR}/${pack}.INI)
    add_custom_command(OUTPUT ${output}
      COMMAND ${TESSAROXA_LANGTOOL} pack ${TESSAROXA_PACK_SOURCE_DIR}/${pack}.ini ${output}
      DEPENDS ${TESSAROXA_LANGTOOL} ${TESSAROXA_LANGTOOL_DEPENDS} ${TESSAROXA_PACK_SOURCE_DIR}/${pack}.ini
      COMMENT "Generating language pack ${pack}.INI"
      VERBATIM)
    list(APPEND pack_outputs ${output})
  endforeach()
  add_custom_command(OUTPUT ${TESSAROXA_MARKER_PACK}
    COMMAND ${TESSAROXA_LANGTOOL} marker ${TESSAROXA_PACK_SOURCE_DIR}/ENGLISH.ini ${TESSAROXA_MARKER_PACK}
    DEPENDS ${TESSAROXA_LANGTOOL} ${TESSAROXA_LANGTOOL_DEPENDS} ${TESSAROXA_PACK_SOURCE_DIR}/ENGLISH.ini
    COMMENT "Generating the marker language pack"
    VERBATIM)
  add_custom_target(language_packs ALL DEPENDS ${pack_outputs} ${TESSAROXA_MARKER_PACK})
  if(WIN32)
    install(FILES ${pack_outputs} DESTINATION Languages)
    if(TARGET program-folder)
      add_dependencies(program-folder language_packs)
    endif()
  endif()
else()
  add_custom_target(language_packs)
endif()
