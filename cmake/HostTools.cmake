# The cross builds run the build-time generators of tools/ on the build machine:
# they are built here as a separate native project.
include(ExternalProject)

# Both Windows builds of scripts/test share one folder, so the tools are compiled
# once; builds that may run at the same time must not share it.
set(TESSAROXA_HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools CACHE PATH
  "Build folder of the build-time tools")
set(host_tools_dir ${TESSAROXA_HOST_TOOLS_DIR})
set(TESSAROXA_PICTOOL ${host_tools_dir}/pictool/pictool)
set(TESSAROXA_LANGTOOL ${host_tools_dir}/langtool/langtool)
ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools
  BINARY_DIR ${host_tools_dir}
  CMAKE_ARGS
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_C_COMPILER=cc
    -DCMAKE_CXX_COMPILER=c++
    -DCMAKE_CXX_COMPILER_LAUNCHER=${TESSAROXA_CCACHE}
    -DBUILD_TESTING=OFF
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${TESSAROXA_PICTOOL} ${TESSAROXA_LANGTOOL})
set(TESSAROXA_PICTOOL_DEPENDS host_tools)
set(TESSAROXA_LANGTOOL_DEPENDS host_tools)
