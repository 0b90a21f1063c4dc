# Tests of the containers of drawings and their fuzz target over whole files.
tessaroxa_add_test(sealmodel_document_core_tests MODE core
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/document_format_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/size_bounds_test.cpp
  LINKS sealmodel_core)
# The native build leaves the files it writes as the fuzz corpus's source.
if(TARGET sealmodel_document_core_tests AND NOT WIN32)
  target_compile_definitions(sealmodel_document_core_tests PRIVATE
    TESSAROXA_DOCUMENT_CORPUS="${CMAKE_CURRENT_BINARY_DIR}/document_corpus")
endif()

tessaroxa_add_fuzzer(document_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/document_fuzzer.cpp
  LINKS sealmodel_core
  CORPUS corpus/document)

# Whatever page document the readers accept lays out within bounded pixels.
tessaroxa_add_fuzzer(document_layout_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/document_layout_fuzzer.cpp
  LINKS sealmodel_core
  CORPUS corpus/document)

# The files of seals and pages under Wine, on the small test page.
tessaroxa_add_test(sealmodel_document_tests MODE window
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/document_files_test.cpp
  LINKS sealmodel imaging_codecs)
if(TARGET sealmodel_document_tests)
  add_dependencies(sealmodel_document_tests Fingerprint)
endif()

# Background anti-aliasing scenarios, on the small test page and on a real page, every
# wait bounded.
tessaroxa_add_test(sealmodel_antialias_tests MODE window
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/anti_aliasing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_smoothing_test.cpp
  LINKS sealmodel imaging_codecs)
if(TARGET sealmodel_antialias_tests)
  add_dependencies(sealmodel_antialias_tests Fingerprint)
  target_compile_definitions(sealmodel_antialias_tests PRIVATE
    TESSAROXA_SMOOTHING_SHEET="${CMAKE_CURRENT_BINARY_DIR}/seal_smoothing_sheet.png")
endif()

# A library linking the seal model, loaded by the test below.
if(WIN32 AND BUILD_TESTING)
  add_library(sealmodel_probe_library SHARED ${CMAKE_CURRENT_LIST_DIR}/probe_library.cpp)
  set_target_properties(sealmodel_probe_library PROPERTIES PREFIX "")
  target_link_libraries(sealmodel_probe_library PRIVATE tessaroxa_settings)
  tessaroxa_link(sealmodel_probe_library sealmodel)
endif()
tessaroxa_add_test(sealmodel_probe_library_tests MODE window
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/probe_library_test.cpp
  LINKS user32)
if(TARGET sealmodel_probe_library_tests)
  add_dependencies(sealmodel_probe_library_tests sealmodel_probe_library)
endif()
