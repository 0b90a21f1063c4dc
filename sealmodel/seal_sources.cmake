# The seal object and the undo journal: their platform-free part joins the core.
target_sources(sealmodel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/png_block.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seal_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seal_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/size_bounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_journal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_record.cpp)

# Its Windows part joins the glue: the seal control, its painting and the journal over
# the model's own classes.
if(TARGET sealmodel)
  target_sources(sealmodel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/seal_object_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/seal_paint_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/undo_manager_win.cpp)
endif()

# The drawing page's rules (view, tools, selection, grips, the pending-change counter).
target_sources(sealmodel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/grip_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_tools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pending_changes.cpp)

# The drawing page and its selection.
if(TARGET sealmodel)
  target_sources(sealmodel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/draw_panel_insert_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/draw_panel_mouse_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/draw_panel_selection_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/draw_panel_win.cpp)
  target_link_libraries(sealmodel PUBLIC shell32)
endif()

# The grips of the selected seal.
if(TARGET sealmodel)
  target_sources(sealmodel PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/drag_handle_steps_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/drag_handles_win.cpp
    ${CMAKE_CURRENT_LIST_DIR}/draw_panel_documents_win.cpp)
endif()
