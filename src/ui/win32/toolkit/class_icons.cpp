/*
 * The first call loads the icon at the system's large and small sizes, and later calls return that
 * same pair.
 */
#include "ui/win32/toolkit/class_icons.h"

namespace zv::win {

const ClassIcons& ProgramClassIcons() {
    static const ClassIcons icons = [] {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        auto load = [instance](int widthMetric, int heightMetric) {
            // LR_SHARED leaves the icon to the system, so no holder may destroy it; a failed load
            // stays null for the whole run.
            return static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(widthMetric),
                                                 GetSystemMetrics(heightMetric), LR_SHARED));
        };
        return ClassIcons{load(SM_CXICON, SM_CYICON), load(SM_CXSMICON, SM_CYSMICON)};
    }();
    return icons;
}

}  // namespace zv::win
