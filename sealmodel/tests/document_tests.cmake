# Tests of the containers of drawings and their fuzz target over whole files.
tessaroxa_add_test(sealmodel_document_core_tests MODE core
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/document_format_test.cpp
  LINKS sealmodel_core)
if(TARGET sealmodel_document_core_tests)
  target_compile_definitions(sealmodel_document_core_tests PRIVATE
    TESSAROXA_DOCUMENT_CORPUS="${CMAKE_CURRENT_BINARY_DIR}/document_corpus")
endif()

tessaroxa_add_fuzzer(document_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/document_fuzzer.cpp
  LINKS sealmodel_core
  CORPUS corpus/document)
