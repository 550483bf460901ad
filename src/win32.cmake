# The Windows side: the Win32 ports, our thin window layer, and the program itself.
add_library(zv_win32 STATIC
    src/platform/win32/win32_registry.cpp
    src/platform/win32/win32_system.cpp
    src/platform/win32/win32_elevation.cpp
    src/platform/win32/log_file.cpp
    src/platform/win32/parent_console.cpp
    src/platform/win32/com_library.cpp
    src/platform/win32/shell_library.cpp
    src/ui/win32/toolkit/class_icons.cpp
    src/ui/win32/toolkit/controls.cpp
    src/ui/win32/toolkit/window_object.cpp
    src/ui/win32/toolkit/form.cpp
    src/ui/win32/toolkit/message_dialog.cpp
    src/ui/win32/toolkit/modal_scope.cpp
    src/ui/win32/toolkit/application_window.cpp
    src/ui/win32/toolkit/fonts.cpp
    src/ui/win32/toolkit/system_colour_values.cpp
    src/ui/win32/toolkit/system_colours.cpp
    src/ui/win32/toolkit/accessible_names.cpp
    src/ui/win32/toolkit/after_first_picture.cpp
    src/ui/win32/toolkit/dpi.cpp
    src/ui/win32/toolkit/window_builder.cpp
    src/ui/win32/main_window.cpp
    src/ui/win32/about_window.cpp
)
target_compile_definitions(zv_win32 PUBLIC UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
target_link_libraries(zv_win32 PUBLIC zv_core gdi32 user32 advapi32)
zv_warnings(zv_win32)

add_executable(zelvanor WIN32 src/app/main.cpp res/zelvanor.rc)
set_target_properties(zelvanor PROPERTIES OUTPUT_NAME zelvanor)
target_link_libraries(zelvanor PRIVATE zv_win32)
# Terminal-server aware: on a Remote Desktop host GetWindowsDirectoryW gives the real Windows
# directory, not a folder of the user's.
target_link_options(zelvanor PRIVATE -s -Wl,--tsaware)
# The image's checksum, which the linker leaves at zero: an installation trusts a copy already in
# place only when every byte of it matches.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(TARGET zelvanor POST_BUILD
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/pe_checksum.py $<TARGET_FILE:zelvanor>
    VERBATIM)
zv_warnings(zelvanor)
# The program runs on one thread: its function-local statics need no guard against a second one,
# and the guards' support would add 3.5 KiB to the 32-bit build.
foreach(target zv_core zv_win32 zelvanor)
    target_compile_options(${target} PRIVATE -fno-threadsafe-statics)
endforeach()
# The resource compiler reads these files; a change to one rebuilds the resources.
# The manifest and the version header are made by CMake, in the generated folder.
set_source_files_properties(res/zelvanor.rc PROPERTIES OBJECT_DEPENDS
    "${ZV_GENERATED_DIR}/zelvanor.manifest;${ZV_GENERATED_DIR}/version.h;${CMAKE_SOURCE_DIR}/res/zelvanor.ico;${CMAKE_SOURCE_DIR}/res/rising.bmp")
