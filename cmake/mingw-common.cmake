# Shared by the two MinGW-w64 toolchain files. The -win32 flavour of g++: its runtime speaks to
# Windows' own threads, where the -posix one links the winpthread library into the program (some
# 30 KB of a 32-bit build that runs one thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${ZV_MINGW_ARCH})
set(CMAKE_C_COMPILER ${ZV_MINGW_ARCH}-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER ${ZV_MINGW_ARCH}-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER ${ZV_MINGW_ARCH}-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${ZV_MINGW_ARCH}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# One self-contained file: no libstdc++, libgcc or winpthread DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--gc-sections")
# Unused functions and data are dropped at link time: the product stays small. Nothing asks a type
# its name or casts it dynamically: no run-time type records but those exceptions need (7.5 KiB of
# the 32-bit build).
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections -fno-rtti")
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
