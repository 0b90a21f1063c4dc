# Tests of the seal object, its stream record and the undo journal.
tessaroxa_add_test(sealmodel_seal_core_tests MODE core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/seal_geometry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/seal_record_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/undo_journal_test.cpp
  LINKS sealmodel_core)

tessaroxa_add_fuzzer(seal_record_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/seal_record_fuzzer.cpp
  LINKS sealmodel_core
  CORPUS corpus/seal_record)
if(TARGET sealmodel_seal_core_tests)
  target_compile_definitions(sealmodel_seal_core_tests PRIVATE
    TESSAROXA_SEAL_CORPUS="${CMAKE_CURRENT_BINARY_DIR}/seal_corpus")
endif()

# The seal control and the journal over the model's own classes, on a small page.
tessaroxa_add_test(sealmodel_seal_tests MODE window
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/seal_contact_sheet_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/seal_object_test.cpp
  LINKS sealmodel imaging_codecs)
if(TARGET sealmodel_seal_tests)
  add_dependencies(sealmodel_seal_tests Fingerprint)
  target_compile_definitions(sealmodel_seal_tests PRIVATE
    TESSAROXA_SEAL_SHEET="${CMAKE_CURRENT_BINARY_DIR}/seal_contact_sheet.png")
endif()

# The drawing page's rules: view, tools, selection, grips and the pending-change counter.
tessaroxa_add_test(sealmodel_page_core_tests MODE core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/grip_layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_selection_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_view_test.cpp
  LINKS sealmodel_core)

# The drawing page on a form, driven by its methods and real mouse messages.
tessaroxa_add_test(sealmodel_page_tests MODE window
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/draw_panel_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/drag_handles_test.cpp
  LINKS sealmodel imaging_codecs)
if(TARGET sealmodel_page_tests)
  target_compile_definitions(sealmodel_page_tests PRIVATE
    TESSAROXA_PAGE_SHOT=L"${CMAKE_CURRENT_BINARY_DIR}/page_screenshot.png")
endif()
