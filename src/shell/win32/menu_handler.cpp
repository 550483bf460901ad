#include "shell/win32/menu_handler.h"

#include <new>
#include <shlwapi.h>

#include "menu_handler_id.h"
#include "shell/menu_command.h"
#include "texts.h"

namespace zv::menu {
namespace {

constexpr DWORD kLongestPath = 32768;

// A CoTaskMem copy of an ASCII text, for the strings the explorer frees itself.
HRESULT DuplicateAscii(const char* text, LPWSTR* out) {
    std::size_t length = 0;
    while (text[length]) ++length;
    auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc((length + 1) * sizeof(wchar_t)));
    if (!copy) return E_OUTOFMEMORY;
    for (std::size_t i = 0; i <= length; ++i) copy[i] = static_cast<wchar_t>(text[i]);
    *out = copy;
    return S_OK;
}

// Paths up to Windows' longest, on the heap: the surrogate's stack is no place for 64 KiB.
struct PathBuffer {
    wchar_t* text = static_cast<wchar_t*>(HeapAlloc(GetProcessHeap(), 0, kLongestPath * sizeof(wchar_t)));
    ~PathBuffer() {
        if (text) HeapFree(GetProcessHeap(), 0, text);
    }
    PathBuffer() = default;
    PathBuffer(const PathBuffer&) = delete;
    PathBuffer& operator=(const PathBuffer&) = delete;
};

// The copy of the installation whose menu folder this library is in.
bool CopyPath(wchar_t* out, DWORD capacity) {
    PathBuffer menuFolder;
    wchar_t windowsFolder[MAX_PATH];
    const UINT windowsLength = GetWindowsDirectoryW(windowsFolder, MAX_PATH);
    if (!menuFolder.text || !ModuleFolder(menuFolder.text, kLongestPath) || windowsLength == 0 ||
        windowsLength >= MAX_PATH)
        return false;
    return CopyForMenuFolder(menuFolder.text, windowsFolder, out, capacity) != 0;
}

// The folder an item stands for, as the file system names it.
bool FolderOfItem(IShellItem* item, wchar_t* out, DWORD capacity) {
    LPWSTR path = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) return false;
    std::size_t length = 0;
    const bool fits = Append(out, capacity, length, path);
    CoTaskMemFree(path);
    return fits;
}

// The open folder of a background click: the view the explorer's site serves.
bool FolderOfSite(IUnknown* site, wchar_t* out, DWORD capacity) {
    if (!site) return false;
    IServiceProvider* services = nullptr;
    if (FAILED(site->QueryInterface(IID_PPV_ARGS(&services)))) return false;
    IFolderView* view = nullptr;
    HRESULT hr = services->QueryService(SID_SFolderView, IID_PPV_ARGS(&view));
    services->Release();
    if (FAILED(hr)) return false;
    IShellItem* folder = nullptr;
    hr = view->GetFolder(IID_PPV_ARGS(&folder));
    view->Release();
    if (FAILED(hr)) return false;
    const bool found = FolderOfItem(folder, out, capacity);
    folder->Release();
    return found;
}

// A background comes as no array or as an array of no item (the desktop's, some folders'); an
// array that cannot be counted counts as several, which nothing is offered for.
DWORD ItemCount(IShellItemArray* items) {
    DWORD count = 0;
    if (items && FAILED(items->GetCount(&count))) return 2;
    return count;
}

class ExplorerCommand final : public IExplorerCommand, public IObjectWithSite {
public:
    ExplorerCommand() { AddModuleReference(); }
    ~ExplorerCommand() {
        if (site_) site_->Release();
        ReleaseModuleReference();
    }
    ExplorerCommand(const ExplorerCommand&) = delete;
    ExplorerCommand& operator=(const ExplorerCommand&) = delete;

    // IUnknown
    IFACEMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IExplorerCommand)) {
            *object = static_cast<IExplorerCommand*>(this);
        } else if (IsEqualIID(iid, IID_IObjectWithSite)) {
            *object = static_cast<IObjectWithSite*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    IFACEMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&references_); }
    IFACEMETHODIMP_(ULONG) Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            this->~ExplorerCommand();
            HeapFree(GetProcessHeap(), 0, this);
        }
        return left;
    }

    // IExplorerCommand
    IFACEMETHODIMP GetTitle(IShellItemArray*, LPWSTR* title) override {
        return DuplicateAscii(texts::MenuEntry, title);
    }
    // The copy's own icon, as the classic verb shows it.
    IFACEMETHODIMP GetIcon(IShellItemArray*, LPWSTR* icon) override {
        PathBuffer path;
        std::size_t length = 0;
        if (!path.text || !CopyPath(path.text, kLongestPath)) return E_FAIL;
        length = lstrlenW(path.text);
        if (!Append(path.text, kLongestPath, length, L",0")) return E_FAIL;
        return SHStrDupW(path.text, icon);
    }
    IFACEMETHODIMP GetToolTip(IShellItemArray*, LPWSTR* tip) override {
        *tip = nullptr;
        return E_NOTIMPL;
    }
    IFACEMETHODIMP GetCanonicalName(GUID* name) override {
        *name = kHandlerClass;
        return S_OK;
    }
    // One folder or drive, or a background: offered. Several: hidden, as the classic verb's
    // "MultiSelectModel" "Single" does. Nothing is read: the explorer asks at each menu.
    IFACEMETHODIMP GetState(IShellItemArray* items, BOOL, EXPCMDSTATE* state) override {
        *state = ItemCount(items) <= 1 ? ECS_ENABLED : ECS_HIDDEN;
        return S_OK;
    }
    IFACEMETHODIMP Invoke(IShellItemArray* items, IBindCtx*) override {
        PathBuffer copy, folder, commandLine, workingFolder;
        if (!copy.text || !folder.text || !commandLine.text || !workingFolder.text) return E_OUTOFMEMORY;
        if (!CopyPath(copy.text, kLongestPath)) return E_FAIL;
        const DWORD count = ItemCount(items);
        const bool background = count == 0;
        if (background) {
            if (!FolderOfSite(site_, folder.text, kLongestPath)) return E_FAIL;
        } else {
            IShellItem* item = nullptr;
            if (count != 1 || FAILED(items->GetItemAt(0, &item))) return E_FAIL;
            const bool found = FolderOfItem(item, folder.text, kLongestPath);
            item->Release();
            if (!found) return E_FAIL;
        }
        if (!ComposeCommandLine(copy.text, folder.text, commandLine.text, kLongestPath) ||
            !WorkingFolderFor(folder.text, background, workingFolder.text, kLongestPath))
            return E_FAIL;
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process = {};
        if (!CreateProcessW(copy.text, commandLine.text, nullptr, nullptr, FALSE, 0, nullptr, workingFolder.text,
                            &startup, &process))
            return HRESULT_FROM_WIN32(GetLastError());
        // The click was the user's: the new window may come to the front.
        AllowSetForegroundWindow(process.dwProcessId);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return S_OK;
    }
    IFACEMETHODIMP GetFlags(EXPCMDFLAGS* flags) override {
        *flags = ECF_DEFAULT;
        return S_OK;
    }
    IFACEMETHODIMP EnumSubCommands(IEnumExplorerCommand** commands) override {
        *commands = nullptr;
        return E_NOTIMPL;
    }

    // IObjectWithSite
    IFACEMETHODIMP SetSite(IUnknown* site) override {
        if (site) site->AddRef();
        if (site_) site_->Release();
        site_ = site;
        return S_OK;
    }
    IFACEMETHODIMP GetSite(REFIID iid, void** site) override {
        if (!site) return E_POINTER;
        *site = nullptr;
        return site_ ? site_->QueryInterface(iid, site) : E_FAIL;
    }

private:
    LONG references_ = 1;
    IUnknown* site_ = nullptr;
};

}  // namespace

HRESULT CreateExplorerCommand(REFIID iid, void** object) {
    void* memory = HeapAlloc(GetProcessHeap(), 0, sizeof(ExplorerCommand));
    if (!memory) return E_OUTOFMEMORY;
    auto* command = new (memory) ExplorerCommand();
    const HRESULT hr = command->QueryInterface(iid, object);
    command->Release();
    return hr;
}

}  // namespace zv::menu
