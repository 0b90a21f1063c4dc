# The preset seal templates: their designs made into seals (designer_templates), and the
# build-time TemplateWriter that writes them, once per shipped pack, into "Templates\" of
# the program folder. It is a Windows program: the 64-bit build runs it under the tests'
# Wine wrapper (it needs no display) and leaves a copy in the folder the two Windows
# builds share, from which the 32-bit build, which cannot run it, installs the same files
# (seal files hold no pointer-sized field).
tessaroxa_add_win_library(designer_templates
  SOURCES seal_templates_win.cpp
  LINKS designer_core sealmodel framework)

if(WIN32)
  set(TESSAROXA_TEMPLATES_DIR ${TESSAROXA_HOST_TOOLS_DIR}/templates CACHE PATH
    "Templates written by the 64-bit build, installed by both Windows builds")
  add_executable(TemplateWriter template_writer_win.cpp)
  tessaroxa_link(TemplateWriter tessaroxa_settings designer_templates designer_core sealmodel imaging_codecs
    shell32)
endif()

# Linux paths as Wine's drive Z: shows them.
function(tessaroxa_wine_path out path)
  string(REPLACE "/" "\\" path "${path}")
  set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()

if(WIN32 AND TESSAROXA_RUN_TESTS AND TESSAROXA_LANGTOOL)
  set(staging ${CMAKE_BINARY_DIR}/templates)
  set(stamp ${staging}/written.stamp)
  tessaroxa_wine_path(wine_staging ${staging})
  set(wine_packs)
  set(packs)
  foreach(pack ENGLISH CHINESE_SIMPLIFIED)
    tessaroxa_wine_path(wine_pack ${TESSAROXA_PACK_DIR}/${pack}.INI)
    list(APPEND wine_packs ${wine_pack})
    list(APPEND packs ${TESSAROXA_PACK_DIR}/${pack}.INI)
  endforeach()
  # The Chinese set's face, "宋体", is drawn with the CJK font the tests install (scripts/
  # common.sh), so that the thumbnails show its characters. That font has no Latin letters
  # or digits: Wine's font linking takes them from DejaVu Sans, installed beside it. The
  # link is keyed by the font's own family name, which is what Wine looks up once the
  # replacement has chosen it. LANG tells Wine the arguments' encoding.
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E env LANG=C.UTF-8 ${CMAKE_BINARY_DIR}/wine-run.sh reg add
      "HKCU\\Software\\Wine\\Fonts\\Replacements" /v "宋体" /t REG_SZ /d "Droid Sans Fallback" /f
    COMMAND ${CMAKE_BINARY_DIR}/wine-run.sh reg add
      "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink"
      /v "Droid Sans Fallback" /t REG_MULTI_SZ /d "DejaVuSans.ttf,DejaVu Sans" /f
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${staging}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${staging}
    COMMAND TemplateWriter ${wine_staging} ${wine_packs}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${staging}/Templates ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Templates
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${TESSAROXA_TEMPLATES_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${staging}/Templates ${TESSAROXA_TEMPLATES_DIR}/Templates
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS TemplateWriter ${packs}
    COMMENT "Writing the preset seal templates of each language pack"
    VERBATIM)
  add_custom_target(seal_templates ALL DEPENDS ${stamp})
  add_dependencies(seal_templates language_packs)
  install(DIRECTORY ${staging}/Templates/ DESTINATION Templates)
  if(TARGET program-folder)
    add_dependencies(program-folder seal_templates)
  endif()
elseif(WIN32)
  # The 32-bit build's tests find the same files beside them, as the 64-bit build's do.
  if(EXISTS ${TESSAROXA_TEMPLATES_DIR}/Templates)
    add_custom_target(seal_templates
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${TESSAROXA_TEMPLATES_DIR}/Templates
        ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Templates
      VERBATIM)
  else()
    add_custom_target(seal_templates)
  endif()
  install(DIRECTORY ${TESSAROXA_TEMPLATES_DIR}/Templates/ DESTINATION Templates OPTIONAL)
  install(CODE "if(NOT EXISTS \"${TESSAROXA_TEMPLATES_DIR}/Templates\")
  message(WARNING \"No preset templates in ${TESSAROXA_TEMPLATES_DIR}: the 64-bit build writes them\")
endif()")
else()
  add_custom_target(seal_templates)
endif()
