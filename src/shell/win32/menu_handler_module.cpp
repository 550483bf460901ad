// The library's entry points: its class factory for the one class it serves, and the answers COM
// asks of a library before it unloads it.
#include <new>

#include "menu_handler_id.h"
#include "shell/win32/menu_handler.h"

namespace zv::menu {
namespace {

HINSTANCE g_module = nullptr;
LONG g_references = 0;

class ClassFactory final : public IClassFactory {
public:
    IFACEMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IClassFactory)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    // The factory is static: its references only keep the library loaded.
    IFACEMETHODIMP_(ULONG) AddRef() override {
        AddModuleReference();
        return 2;
    }
    IFACEMETHODIMP_(ULONG) Release() override {
        ReleaseModuleReference();
        return 1;
    }
    IFACEMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        return CreateExplorerCommand(iid, object);
    }
    IFACEMETHODIMP LockServer(BOOL lock) override {
        if (lock)
            AddModuleReference();
        else
            ReleaseModuleReference();
        return S_OK;
    }
};

ClassFactory g_factory;

}  // namespace

void AddModuleReference() { InterlockedIncrement(&g_references); }
void ReleaseModuleReference() { InterlockedDecrement(&g_references); }
bool ModuleInUse() { return g_references != 0; }

bool ModuleFolder(wchar_t* out, DWORD capacity) {
    const DWORD length = GetModuleFileNameW(g_module, out, capacity);
    if (length == 0 || length >= capacity) return false;
    for (DWORD i = length; i > 0; --i)
        if (out[i - 1] == L'\\') {
            out[i - 1] = 0;
            return true;
        }
    return false;
}

}  // namespace zv::menu

extern "C" {

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        zv::menu::g_module = module;
        DisableThreadLibraryCalls(module);
    }
    return TRUE;
}

HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsEqualCLSID(clsid, zv::menu::kHandlerClass)) return CLASS_E_CLASSNOTAVAILABLE;
    return zv::menu::g_factory.QueryInterface(iid, object);
}

HRESULT WINAPI DllCanUnloadNow() { return zv::menu::ModuleInUse() ? S_FALSE : S_OK; }

// What the compiler and Windows' headers call without a C library: a structure cleared or copied
// in one go, two interface identifiers compared, and the slot of an interface's method before the
// class's own constructor has run.
void* memset(void* destination, int value, size_t size) {
    auto* bytes = static_cast<unsigned char*>(destination);
    while (size--) *bytes++ = static_cast<unsigned char>(value);
    return destination;
}
void* memcpy(void* destination, const void* source, size_t size) {
    auto* to = static_cast<unsigned char*>(destination);
    const auto* from = static_cast<const unsigned char*>(source);
    while (size--) *to++ = *from++;
    return destination;
}
int memcmp(const void* left, const void* right, size_t size) {
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    for (; size--; ++a, ++b)
        if (*a != *b) return *a < *b ? -1 : 1;
    return 0;
}
void __cxa_pure_virtual() { ExitProcess(1); }

}  // extern "C"
