# Rendering the page and exchanging seals through the clipboard: the sizes, the
# private clipboard data's codec and the mouse's pure rules join the core; the page's
# renderers, clipboard commands and the seal's mouse handling the glue.
target_sources(sealmodel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/clipboard_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/freehand_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_render.cpp)
if(TARGET sealmodel)
  target_sources(sealmodel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/draw_panel_clipboard_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/draw_panel_drawing_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/draw_panel_render_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/seal_clipboard_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/seal_mouse_win.cpp)
endif()
