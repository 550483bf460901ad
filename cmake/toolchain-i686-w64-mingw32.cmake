# The 32-bit product. This machine's kernel runs no 32-bit programs: it is built and checked, not run.
set(ZV_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
