# The containers of drawings (page document, seal file, embedded document): their
# codec joins the core, their files and boxes the glue.
target_sources(sealmodel_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/document_format.cpp)
if(TARGET sealmodel)
  target_sources(sealmodel PRIVATE ${CMAKE_CURRENT_LIST_DIR}/document_files_win.cpp)
endif()

# Background anti-aliasing of the seals on the screen.
if(TARGET sealmodel)
  target_sources(sealmodel PRIVATE ${CMAKE_CURRENT_LIST_DIR}/anti_aliasing_win.cpp)
endif()
