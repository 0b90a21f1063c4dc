# The seal object and the undo journal: their platform-free part joins the core.
target_sources(sealmodel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/png_block.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seal_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/seal_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_journal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_record.cpp)
