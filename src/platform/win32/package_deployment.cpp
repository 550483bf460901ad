#include "platform/win32/package_deployment.h"

#include <asyncinfo.h>
#include <inspectable.h>
#include <roapi.h>
#include <winstring.h>

namespace zv {
namespace {

// Windows.Management.Deployment and Windows.Foundation, as Windows' metadata gives them.
constexpr GUID kIPackageManager = {0x9a7d4b65, 0x5e8f, 0x4fc7, {0xa2, 0xe5, 0x7f, 0x69, 0x25, 0xcb, 0x8b, 0x53}};
constexpr GUID kIPackageManager2 = {0xf7aad08d, 0x0840, 0x46f2, {0xb5, 0xd8, 0xca, 0xd4, 0x76, 0x93, 0xa0, 0x95}};
constexpr GUID kIPackageManager6 = {0x0847e909, 0x53cd, 0x4e4f, {0x83, 0x2e, 0x57, 0xd1, 0x80, 0xf6, 0xe4, 0x47}};
constexpr GUID kIPackageManager8 = {0xb8575330, 0x1298, 0x4ee2, {0x80, 0xee, 0x7f, 0x65, 0x9c, 0x5d, 0x27, 0x82}};
constexpr GUID kIPackageManager9 = {0x1aa79035, 0xcc71, 0x4b2e, {0x80, 0xa6, 0xc7, 0x04, 0x1d, 0x85, 0x79, 0xa7}};
constexpr GUID kIAddPackageOptions = {0x05cee018, 0xf68f, 0x422b, {0x95, 0xa4, 0x66, 0x67, 0x9e, 0xc7, 0x7f, 0xc0}};
constexpr GUID kIStagePackageOptions = {0x0b110c9c, 0xb95d, 0x4c56, {0xbd, 0x36, 0x6d, 0x65, 0x68, 0x00, 0xd0, 0x6b}};
constexpr GUID kIUriRuntimeClassFactory = {
    0x44a9796f, 0x723e, 0x4fdf, {0xa2, 0x18, 0x03, 0x3e, 0x75, 0xb0, 0xc0, 0x84}};
constexpr GUID kIAsyncInfo = {0x00000036, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// The methods' slots, after IUnknown's three and IInspectable's three.
constexpr int kCreateUri = 6;                           // IUriRuntimeClassFactory
constexpr int kRemovePackageAsync = 8;                  // IPackageManager
constexpr int kRemovePackageWithOptionsAsync = 6;       // IPackageManager2
constexpr int kProvisionPackageForAllUsersAsync = 6;    // IPackageManager6
constexpr int kDeprovisionPackageForAllUsersAsync = 6;  // IPackageManager8
constexpr int kAddPackageByUriAsync = 7;                // IPackageManager9
constexpr int kStagePackageByUriAsync = 8;              // IPackageManager9
constexpr int kPutExternalLocationUri = 13;             // IAddPackageOptions and IStagePackageOptions alike
constexpr int kGetResults = 10;                 // IAsyncOperationWithProgress<DeploymentResult, DeploymentProgress>
constexpr int kGetExtendedErrorCode = 8;        // IDeploymentResult
constexpr UINT32 kRemoveForAllUsers = 0x80000;  // RemovalOptions
constexpr HRESULT kNotFound = static_cast<HRESULT>(0x80073CF1);
constexpr DWORD kLongestOperation = 120000;  // the thread gives up after two minutes

template <typename... Arguments>
HRESULT CallSlot(IUnknown* object, int slot, Arguments... arguments) {
    using Method = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, Arguments...);
    return (*reinterpret_cast<Method* const*>(object))[slot](object, arguments...);
}

// combase's entry points, loaded only by a run that deploys: no start pays for them.
struct WindowsRuntime {
    HMODULE library = LoadLibraryExW(L"combase.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    template <typename Function>
    Function Entry(const char* name) const {
        return library ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
    }
    decltype(&RoInitialize) initialize = Entry<decltype(&RoInitialize)>("RoInitialize");
    decltype(&RoUninitialize) uninitialize = Entry<decltype(&RoUninitialize)>("RoUninitialize");
    decltype(&RoActivateInstance) activate = Entry<decltype(&RoActivateInstance)>("RoActivateInstance");
    decltype(&RoGetActivationFactory) factory = Entry<decltype(&RoGetActivationFactory)>("RoGetActivationFactory");
    decltype(&WindowsCreateString) createString = Entry<decltype(&WindowsCreateString)>("WindowsCreateString");
    decltype(&WindowsDeleteString) deleteString = Entry<decltype(&WindowsDeleteString)>("WindowsDeleteString");
    bool Whole() const { return initialize && uninitialize && activate && factory && createString && deleteString; }
    ~WindowsRuntime() {
        if (library) FreeLibrary(library);
    }
};

// A reference released at the end of its scope.
template <typename Interface = IUnknown>
struct Held {
    Interface* object = nullptr;
    ~Held() {
        if (object) object->Release();
    }
    void** Out() { return reinterpret_cast<void**>(&object); }
};

struct String {
    const WindowsRuntime& runtime;
    HSTRING handle = nullptr;
    String(const WindowsRuntime& runtime, const std::wstring& text) : runtime(runtime) {
        runtime.createString(text.c_str(), static_cast<UINT32>(text.size()), &handle);
    }
    ~String() {
        if (handle) runtime.deleteString(handle);
    }
};

HRESULT Activate(const WindowsRuntime& runtime, const wchar_t* className, const GUID& iid, void** object) {
    String name(runtime, className);
    Held<IInspectable> instance;
    const HRESULT hr = runtime.activate(name.handle, &instance.object);
    return FAILED(hr) ? hr : instance.object->QueryInterface(iid, object);
}

HRESULT MakeUri(const WindowsRuntime& runtime, const std::wstring& text, IUnknown** uri) {
    String name(runtime, L"Windows.Foundation.Uri");
    Held<> factory;
    HRESULT hr = runtime.factory(name.handle, kIUriRuntimeClassFactory, factory.Out());
    if (FAILED(hr)) return hr;
    String value(runtime, text);
    return CallSlot(factory.object, kCreateUri, value.handle, uri);
}

// Started, then polled until Windows has answered: the operation's error, or the deployment's.
HRESULT Wait(IUnknown* operation) {
    Held<IAsyncInfo> info;
    HRESULT hr = operation->QueryInterface(kIAsyncInfo, info.Out());
    if (FAILED(hr)) return hr;
    AsyncStatus status = AsyncStatus::Started;
    for (DWORD waited = 0; SUCCEEDED(hr = info.object->get_Status(&status)) && status == AsyncStatus::Started;
         waited += 50) {
        if (waited >= kLongestOperation) return HRESULT_FROM_WIN32(ERROR_TIMEOUT);
        Sleep(50);
    }
    if (FAILED(hr)) return hr;
    Held<> result;
    HRESULT answer = S_OK;
    if (SUCCEEDED(CallSlot(operation, kGetResults, reinterpret_cast<IUnknown**>(result.Out()))) && result.object &&
        SUCCEEDED(CallSlot(result.object, kGetExtendedErrorCode, &answer)) && FAILED(answer))
        return answer;
    if (status == AsyncStatus::Completed) return S_OK;
    HRESULT error = E_FAIL;
    info.object->get_ErrorCode(&error);
    return FAILED(error) ? error : E_FAIL;
}

using Pending = Held<>;

HRESULT Started(HRESULT hr, Pending& pending) {
    if (FAILED(hr)) return hr;
    return pending.object ? Wait(pending.object) : E_POINTER;
}

HRESULT Manager(const WindowsRuntime& runtime, const GUID& iid, Held<>& manager) {
    return Activate(runtime, L"Windows.Management.Deployment.PackageManager", iid, manager.Out());
}

// Options of either kind, with the package's external location set: the program's folder.
HRESULT OptionsWithFolder(const WindowsRuntime& runtime, const wchar_t* className, const GUID& iid,
                          const std::wstring& folder, Held<>& options) {
    Held<> uri;
    HRESULT hr = Activate(runtime, className, iid, options.Out());
    if (SUCCEEDED(hr)) hr = MakeUri(runtime, folder, reinterpret_cast<IUnknown**>(uri.Out()));
    return FAILED(hr) ? hr : CallSlot(options.object, kPutExternalLocationUri, uri.object);
}

HRESULT AddForUser(const WindowsRuntime& runtime, const PackageDeployment::Operation& operation) {
    Held<> manager, options, package;
    Pending pending;
    HRESULT hr;
    if (FAILED(hr = Manager(runtime, kIPackageManager9, manager)) ||
        FAILED(hr = OptionsWithFolder(runtime, L"Windows.Management.Deployment.AddPackageOptions", kIAddPackageOptions,
                                      operation.folder, options)) ||
        FAILED(hr = MakeUri(runtime, operation.package, reinterpret_cast<IUnknown**>(package.Out()))))
        return hr;
    return Started(CallSlot(manager.object, kAddPackageByUriAsync, package.object, options.object,
                            reinterpret_cast<IUnknown**>(pending.Out())),
                   pending);
}

HRESULT RemoveForUser(const WindowsRuntime& runtime, const PackageDeployment::Operation& operation) {
    Held<> manager;
    Pending pending;
    const HRESULT hr = Manager(runtime, kIPackageManager, manager);
    if (FAILED(hr)) return hr;
    String name(runtime, operation.package);
    return Started(
        CallSlot(manager.object, kRemovePackageAsync, name.handle, reinterpret_cast<IUnknown**>(pending.Out())),
        pending);
}

// Staged once for the machine, then provisioned: each user has it from their next sign-in.
HRESULT Provision(const WindowsRuntime& runtime, const PackageDeployment::Operation& operation) {
    Held<> manager, provisioning, options, package;
    Pending staged, provisioned;
    HRESULT hr;
    if (FAILED(hr = Manager(runtime, kIPackageManager9, manager)) ||
        FAILED(hr = manager.object->QueryInterface(kIPackageManager6, provisioning.Out())) ||
        FAILED(hr = OptionsWithFolder(runtime, L"Windows.Management.Deployment.StagePackageOptions",
                                      kIStagePackageOptions, operation.folder, options)) ||
        FAILED(hr = MakeUri(runtime, operation.package, reinterpret_cast<IUnknown**>(package.Out()))) ||
        FAILED(hr = Started(CallSlot(manager.object, kStagePackageByUriAsync, package.object, options.object,
                                     reinterpret_cast<IUnknown**>(staged.Out())),
                            staged)))
        return hr;
    String family(runtime, operation.family);
    return Started(CallSlot(provisioning.object, kProvisionPackageForAllUsersAsync, family.handle,
                            reinterpret_cast<IUnknown**>(provisioned.Out())),
                   provisioned);
}

// Deprovisioned, so that no new user gets it, and removed for every user who has it. Either part
// finding nothing is as good as done; the first other failure is the answer.
HRESULT RemoveForEveryUser(const WindowsRuntime& runtime, const PackageDeployment::Operation& operation) {
    Held<> manager, removal;
    HRESULT hr;
    if (FAILED(hr = Manager(runtime, kIPackageManager8, manager)) ||
        FAILED(hr = manager.object->QueryInterface(kIPackageManager2, removal.Out())))
        return hr;
    Pending deprovisioned, removed;
    String family(runtime, operation.family), name(runtime, operation.package);
    const HRESULT first = Started(CallSlot(manager.object, kDeprovisionPackageForAllUsersAsync, family.handle,
                                           reinterpret_cast<IUnknown**>(deprovisioned.Out())),
                                  deprovisioned);
    const HRESULT second = Started(CallSlot(removal.object, kRemovePackageWithOptionsAsync, name.handle,
                                            kRemoveForAllUsers, reinterpret_cast<IUnknown**>(removed.Out())),
                                   removed);
    for (HRESULT answer : {first, second})
        if (FAILED(answer) && answer != kNotFound) return answer;
    return first == kNotFound && second == kNotFound ? kNotFound : S_OK;
}

HRESULT Deploy(const WindowsRuntime& runtime, const PackageDeployment::Operation& operation) {
    switch (operation.kind) {
        case PackageDeployment::Kind::Add: return AddForUser(runtime, operation);
        case PackageDeployment::Kind::Remove: return RemoveForUser(runtime, operation);
        case PackageDeployment::Kind::Provision: return Provision(runtime, operation);
        case PackageDeployment::Kind::RemoveForEveryUser: return RemoveForEveryUser(runtime, operation);
    }
    return E_INVALIDARG;
}

DWORD WINAPI RunOperation(void* parameter) {
    auto& operation = *static_cast<PackageDeployment::Operation*>(parameter);
    const WindowsRuntime runtime;
    if (!runtime.Whole()) {
        operation.answer = REGDB_E_CLASSNOTREG;  // no Windows Runtime at all: nothing deploys here
        return 0;
    }
    const HRESULT initialised = runtime.initialize(RO_INIT_MULTITHREADED);
    operation.answer = Deploy(runtime, operation);
    if (SUCCEEDED(initialised)) runtime.uninitialize();
    return 0;
}

}  // namespace

PackageDeployment::~PackageDeployment() {
    // A run that ends sooner leaves the operation to Windows; the thread ends with the process.
    if (thread_) CloseHandle(thread_);
}

void PackageDeployment::Start(Operation operation) {
    if (thread_) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    operation_ = std::move(operation);
    thread_ = CreateThread(nullptr, 0, RunOperation, &operation_, 0, nullptr);
    if (!thread_) operation_.answer = HRESULT_FROM_WIN32(GetLastError());
}

void PackageDeployment::StartAdding(const std::wstring& packagePath, const std::wstring& folder) {
    Start({Kind::Add, packagePath, folder, {}, E_PENDING});
}

void PackageDeployment::StartRemoving(const std::wstring& fullName) {
    Start({Kind::Remove, fullName, {}, {}, E_PENDING});
}

void PackageDeployment::StartProvisioning(const std::wstring& packagePath, const std::wstring& folder,
                                          const std::wstring& family) {
    Start({Kind::Provision, packagePath, folder, family, E_PENDING});
}

void PackageDeployment::StartRemovingForEveryUser(const std::wstring& fullName, const std::wstring& family) {
    Start({Kind::RemoveForEveryUser, fullName, {}, family, E_PENDING});
}

std::optional<std::int32_t> PackageDeployment::Answer(DWORD waitMilliseconds) {
    if (thread_ && WaitForSingleObject(thread_, waitMilliseconds) != WAIT_OBJECT_0) return std::nullopt;
    if (operation_.answer == E_PENDING) return std::nullopt;
    return static_cast<std::int32_t>(operation_.answer);
}

}  // namespace zv
