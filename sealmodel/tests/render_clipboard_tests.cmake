# The sizes of the page's renders and the private clipboard data.
tessaroxa_add_test(sealmodel_render_core_tests MODE core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/clipboard_stream_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/freehand_drawing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_render_test.cpp
  LINKS sealmodel_core)
if(TARGET sealmodel_render_core_tests)
  target_compile_definitions(sealmodel_render_core_tests PRIVATE
    TESSAROXA_CLIPBOARD_CORPUS="${CMAKE_CURRENT_BINARY_DIR}/clipboard_corpus")
endif()

tessaroxa_add_fuzzer(clipboard_stream_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/clipboard_stream_fuzzer.cpp
  LINKS sealmodel_core
  CORPUS corpus/clipboard_stream)

# The page's renders, its clipboard and the seals' mouse handling, on a form under Wine.
tessaroxa_add_test(sealmodel_render_tests MODE window
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/page_render_win_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/long_step_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_clipboard_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/seal_mouse_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/element_picking_test.cpp
  LINKS sealmodel imaging_codecs)
if(TARGET sealmodel_render_tests)
  add_dependencies(sealmodel_render_tests Fingerprint)
  target_compile_definitions(sealmodel_render_tests PRIVATE
    TESSAROXA_RENDER_SHEET="${CMAKE_CURRENT_BINARY_DIR}/render_contact_sheet.png")
endif()
