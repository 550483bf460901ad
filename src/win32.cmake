# The Windows side: the Win32 ports, our thin window layer, and the program itself.
add_library(zv_win32 STATIC
    src/platform/win32/win32_registry.cpp
    src/platform/win32/win32_system.cpp
    src/platform/win32/win32_elevation.cpp
    src/platform/win32/log_file.cpp
    src/platform/win32/as_administrators.cpp
    src/platform/win32/parent_console.cpp
    src/platform/win32/com_library.cpp
    src/platform/win32/shell_library.cpp
    src/platform/win32/win32_menu_package.cpp
    src/platform/win32/package_deployment.cpp
    src/platform/win32/win32_step_lock.cpp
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
target_include_directories(zv_win32 PUBLIC res)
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

# Windows 11's menu handler, a library of its own beside the copy (64-bit only: Windows 11 has no
# 32-bit edition). It links no C or C++ library: the explorer's surrogate loads it at each menu.
if(ZV_MINGW_ARCH STREQUAL "x86_64")
    set(ZV_MENU_HANDLER ON)
    set(ZV_MENU_CLSID "f0aa4adc-485a-40b1-8746-cf58614658df")
    string(REGEX MATCHALL "[0-9a-f]+" clsid_parts "${ZV_MENU_CLSID}")
    list(GET clsid_parts 0 p0)
    list(GET clsid_parts 1 p1)
    list(GET clsid_parts 2 p2)
    list(GET clsid_parts 3 p3)
    list(GET clsid_parts 4 p4)
    string(REGEX REPLACE "(..)(..)" "0x\\1, 0x\\2" p3 "${p3}")
    string(REGEX REPLACE "(..)(..)(..)(..)(..)(..)" "0x\\1, 0x\\2, 0x\\3, 0x\\4, 0x\\5, 0x\\6" p4 "${p4}")
    set(ZV_MENU_CLSID_INITIALISER "{0x${p0}, 0x${p1}, 0x${p2}, {${p3}, ${p4}}}")
    configure_file(src/shell/win32/menu_handler_id.h.in "${ZV_GENERATED_DIR}/menu_handler_id.h" @ONLY)

    add_library(zelvanor-menu SHARED
        src/shell/win32/menu_handler.cpp
        src/shell/win32/menu_handler_module.cpp
        src/shell/win32/menu_handler.def
        src/shell/win32/menu_handler.rc)
    set_target_properties(zelvanor-menu PROPERTIES PREFIX "" OUTPUT_NAME zelvanor-menu)
    target_include_directories(zelvanor-menu PRIVATE src "${ZV_GENERATED_DIR}")
    target_compile_definitions(zelvanor-menu PRIVATE UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
    target_compile_options(zelvanor-menu PRIVATE -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables
        -fno-threadsafe-statics -fno-stack-protector -ffreestanding)
    target_link_options(zelvanor-menu PRIVATE -s -nostdlib -Wl,--entry=DllMain -Wl,--gc-sections)
    target_link_libraries(zelvanor-menu PRIVATE ole32 shell32 shlwapi user32 kernel32 uuid gcc)
    zv_warnings(zelvanor-menu)

    # The sparse package that gives the copy's folder an identity, and with it the handler's place
    # in the first menu. The 64-bit program carries both; a build without a package carries neither.
    set(ZV_MENU_PACKAGE "throwaway" CACHE STRING
        "Windows 11's menu package: throwaway (signed with a certificate of the build's own, for the tests), none, or a folder that holds a signed ZelVanor.msix and its full-name.txt")
    configure_file(res/package/AppxManifest.xml.in "${ZV_GENERATED_DIR}/AppxManifest.xml" @ONLY)
    if(ZV_MENU_PACKAGE STREQUAL "throwaway")
        set(package_dir "${CMAKE_BINARY_DIR}/menu-package")
        add_custom_command(OUTPUT "${package_dir}/ZelVanor.msix" "${package_dir}/full-name.txt" "${package_dir}/certificate.pem"
            COMMAND ${CMAKE_SOURCE_DIR}/tools/make-menu-package.sh "${package_dir}" "${ZV_GENERATED_DIR}/AppxManifest.xml"
                    ${CMAKE_SOURCE_DIR}/res/package/logo.png --throwaway
            DEPENDS "${ZV_GENERATED_DIR}/AppxManifest.xml" ${CMAKE_SOURCE_DIR}/res/package/logo.png
                    ${CMAKE_SOURCE_DIR}/tools/make-menu-package.sh ${CMAKE_SOURCE_DIR}/tools/menu_package.py
            VERBATIM)
    elseif(NOT ZV_MENU_PACKAGE STREQUAL "none")
        set(package_dir "${ZV_MENU_PACKAGE}")
    endif()
    if(DEFINED package_dir)
        set(ZV_MENU_HANDLER_FILE "${CMAKE_BINARY_DIR}/zelvanor-menu.dll")
        set(ZV_MENU_PACKAGE_FILE "${package_dir}/ZelVanor.msix")
        set(ZV_MENU_PACKAGE_NAME_FILE "${package_dir}/full-name.txt")
        configure_file(res/menu_package.rc.in "${ZV_GENERATED_DIR}/menu_package.rc" @ONLY)
        add_custom_target(zv_menu_package DEPENDS "${ZV_MENU_PACKAGE_FILE}" "${ZV_MENU_PACKAGE_NAME_FILE}")
        target_sources(zelvanor PRIVATE "${ZV_GENERATED_DIR}/menu_package.rc")
        add_dependencies(zelvanor zelvanor-menu zv_menu_package)
        set_source_files_properties("${ZV_GENERATED_DIR}/menu_package.rc" PROPERTIES OBJECT_DEPENDS
            "${CMAKE_BINARY_DIR}/zelvanor-menu.dll;${ZV_MENU_PACKAGE_FILE};${ZV_MENU_PACKAGE_NAME_FILE}")
    endif()
endif()
