# The containers of drawings (page document, seal file, embedded document): their
# codec joins the core, their files and boxes the glue.
target_sources(sealmodel_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/document_format.cpp)
