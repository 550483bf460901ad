#include "platform/win32/package_deployment.h"

#include <asyncinfo.h>
#include <inspectable.h>
#include <roapi.h>
#include <winstring.h>

#include <vector>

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
constexpr GUID kIDeploymentResult2 = {0xfc0e715c, 0x5a01, 0x4bd7, {0xbc, 0xf1, 0x38, 0x1c, 0x8c, 0x82, 0xe0, 0x4a}};
// The methods' slots, after IUnknown's three and IInspectable's three.
constexpr int kCreateUri = 6;                                      // IUriRuntimeClassFactory
constexpr int kRemovePackageAsync = 8;                             // IPackageManager
constexpr int kFindPackagesByFamilyName = 19;                      // IPackageManager: every user's (an elevated run)
constexpr int kFindPackagesByUserFamilyName = 20;                  // IPackageManager: a user's, "" for this one
constexpr int kRemovePackageWithOptionsAsync = 6;                  // IPackageManager2
constexpr int kProvisionPackageForAllUsersAsync = 6;               // IPackageManager6
constexpr int kDeprovisionPackageForAllUsersAsync = 6;             // IPackageManager8
constexpr int kAddPackageByUriAsync = 7;                           // IPackageManager9
constexpr int kStagePackageByUriAsync = 8;                         // IPackageManager9
constexpr int kPutExternalLocationUri = 13;                        // IAddPackageOptions and IStagePackageOptions alike
constexpr int kPutForceUpdateFromAnyVersion = 23;                  // IAddPackageOptions
constexpr int kPutDeferRegistrationWhenInUse = 35;                 // IAddPackageOptions
constexpr int kFirst = 6;                                          // IIterable<Package>
constexpr int kGetCurrent = 6, kGetHasCurrent = 7, kMoveNext = 8;  // IIterator<Package>
constexpr int kGetId = 6;                                          // IPackage
constexpr int kGetFullName = 12;                                   // IPackageId
constexpr int kGetIsRegistered = 6;                                // IDeploymentResult2
constexpr int kGetResults = 10;                 // IAsyncOperationWithProgress<DeploymentResult, DeploymentProgress>
constexpr int kGetExtendedErrorCode = 8;        // IDeploymentResult
constexpr UINT32 kRemoveForAllUsers = 0x80000;  // RemovalOptions
constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_INSTALL_PACKAGE_NOT_FOUND);
constexpr HRESULT kAlreadyExists = HRESULT_FROM_WIN32(ERROR_PACKAGE_ALREADY_EXISTS);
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
    decltype(&WindowsGetStringRawBuffer) text =
        Entry<decltype(&WindowsGetStringRawBuffer)>("WindowsGetStringRawBuffer");
    bool Whole() const {
        return initialize && uninitialize && activate && factory && createString && deleteString && text;
    }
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

// What an operation is asked for once it completed: only an addition registers, so only its
// result says whether the registration waits (IDeploymentResult2's IsRegistered is false after a
// staging, a provisioning or a removal, which register nothing).
enum class Registers { No, Yes };

// Started, then polled until Windows has answered: the operation's error, or the deployment's.
// S_FALSE: an addition done, which Windows registers only once the package's programs close.
HRESULT Wait(IUnknown* operation, Registers registers) {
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
    if (status == AsyncStatus::Completed) {
        Held<> registration;
        boolean registered = TRUE;
        if (registers == Registers::Yes && result.object &&
            SUCCEEDED(result.object->QueryInterface(kIDeploymentResult2, registration.Out())))
            CallSlot(registration.object, kGetIsRegistered, &registered);
        return registered ? S_OK : S_FALSE;
    }
    HRESULT error = E_FAIL;
    info.object->get_ErrorCode(&error);
    return FAILED(error) ? error : E_FAIL;
}

using Pending = Held<>;

HRESULT Started(HRESULT hr, Pending& pending, Registers registers = Registers::No) {
    if (FAILED(hr)) return hr;
    return pending.object ? Wait(pending.object, registers) : E_POINTER;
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

// The full names of the family's packages: this user's, or every user's.
HRESULT FamilyPackages(const WindowsRuntime& runtime, IUnknown* manager, const std::wstring& family, bool everyUser,
                       std::vector<std::wstring>& names) {
    Held<> packages, iterator;
    String user(runtime, L""), name(runtime, family);
    HRESULT hr = everyUser ? CallSlot(manager, kFindPackagesByFamilyName, name.handle, packages.Out())
                           : CallSlot(manager, kFindPackagesByUserFamilyName, user.handle, name.handle, packages.Out());
    if (FAILED(hr) || !packages.object) return FAILED(hr) ? hr : E_POINTER;
    hr = CallSlot(packages.object, kFirst, iterator.Out());
    if (FAILED(hr) || !iterator.object) return FAILED(hr) ? hr : E_POINTER;
    boolean more = FALSE;
    for (hr = CallSlot(iterator.object, kGetHasCurrent, &more); SUCCEEDED(hr) && more;
         hr = CallSlot(iterator.object, kMoveNext, &more)) {
        Held<> package, id;
        HSTRING fullName = nullptr;
        if (FAILED(hr = CallSlot(iterator.object, kGetCurrent, package.Out())) ||
            FAILED(hr = CallSlot(package.object, kGetId, id.Out())) ||
            FAILED(hr = CallSlot(id.object, kGetFullName, &fullName)))
            return hr;
        UINT32 length = 0;
        const wchar_t* text = runtime.text(fullName, &length);
        names.emplace_back(text, length);
        runtime.deleteString(fullName);
    }
    return hr;
}

// Each package of the family removed (for every user, or for this one), whatever its version;
// nothing there counts as not found, and the first other failure is the answer.
HRESULT RemoveFamily(const WindowsRuntime& runtime, const std::wstring& family, bool everyUser) {
    Held<> manager, removal;
    std::vector<std::wstring> names;
    HRESULT hr;
    if (FAILED(hr = Manager(runtime, kIPackageManager, manager)) ||
        FAILED(hr = manager.object->QueryInterface(kIPackageManager2, removal.Out())) ||
        FAILED(hr = FamilyPackages(runtime, manager.object, family, everyUser, names)))
        return hr;
    if (names.empty()) return kNotFound;
    HRESULT answer = S_OK;
    for (const std::wstring& fullName : names) {
        Pending pending;
        String name(runtime, fullName);
        const HRESULT removed = everyUser
                                    ? Started(CallSlot(removal.object, kRemovePackageWithOptionsAsync, name.handle,
                                                       kRemoveForAllUsers, reinterpret_cast<IUnknown**>(pending.Out())),
                                              pending)
                                    : Started(CallSlot(manager.object, kRemovePackageAsync, name.handle,
                                                       reinterpret_cast<IUnknown**>(pending.Out())),
                                              pending);
        // A package gone meanwhile is as good as removed.
        if (FAILED(removed) && removed != kNotFound && SUCCEEDED(answer)) answer = removed;
    }
    return answer;
}

HRESULT AddOnce(const WindowsRuntime& runtime, const PackageDeployment::Operation& operation) {
    Held<> manager, options, package;
    Pending pending;
    HRESULT hr;
    if (FAILED(hr = Manager(runtime, kIPackageManager9, manager)) ||
        FAILED(hr = OptionsWithFolder(runtime, L"Windows.Management.Deployment.AddPackageOptions", kIAddPackageOptions,
                                      operation.folder, options)))
        return hr;
    // A same or older version registers over what is there (a repair, a re-signed package), and a
    // package in use (the surrogate's handler, a window the first menu started) is registered as
    // soon as it is let go: nothing of ZelVanor's is ever closed for it.
    CallSlot(options.object, kPutForceUpdateFromAnyVersion, static_cast<boolean>(TRUE));
    CallSlot(options.object, kPutDeferRegistrationWhenInUse, static_cast<boolean>(TRUE));
    if (FAILED(hr = MakeUri(runtime, operation.package, reinterpret_cast<IUnknown**>(package.Out())))) return hr;
    return Started(CallSlot(manager.object, kAddPackageByUriAsync, package.object, options.object,
                            reinterpret_cast<IUnknown**>(pending.Out())),
                   pending, Registers::Yes);
}

// Windows refuses a changed package under a full name already registered: the registered one goes
// first, then the package is added again.
HRESULT AddForUser(const WindowsRuntime& runtime, const PackageDeployment::Operation& operation) {
    const HRESULT hr = AddOnce(runtime, operation);
    if (hr != kAlreadyExists) return hr;
    const HRESULT removed = RemoveFamily(runtime, operation.family, false);
    return FAILED(removed) && removed != kNotFound ? removed : AddOnce(runtime, operation);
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
    Held<> manager;
    const HRESULT hr = Manager(runtime, kIPackageManager8, manager);
    if (FAILED(hr)) return hr;
    Pending deprovisioned;
    String family(runtime, operation.family);
    const HRESULT first = Started(CallSlot(manager.object, kDeprovisionPackageForAllUsersAsync, family.handle,
                                           reinterpret_cast<IUnknown**>(deprovisioned.Out())),
                                  deprovisioned);
    const HRESULT second = RemoveFamily(runtime, operation.family, true);
    for (HRESULT answer : {first, second})
        if (FAILED(answer) && answer != kNotFound) return answer;
    return first == kNotFound && second == kNotFound ? kNotFound : S_OK;
}

HRESULT Deploy(const WindowsRuntime& runtime, const PackageDeployment::Operation& operation) {
    switch (operation.kind) {
        case PackageDeployment::Kind::Add: return AddForUser(runtime, operation);
        case PackageDeployment::Kind::Remove: return RemoveFamily(runtime, operation.family, false);
        case PackageDeployment::Kind::Provision: return Provision(runtime, operation);
        case PackageDeployment::Kind::RemoveForEveryUser: return RemoveForEveryUser(runtime, operation);
    }
    return E_INVALIDARG;
}

void Release(PackageDeployment::Operation* operation) {
    if (InterlockedDecrement(&operation->holders) == 0) {
        if (operation->previous) CloseHandle(operation->previous);
        delete operation;
    }
}

DWORD WINAPI RunOperation(void* parameter) {
    auto* operation = static_cast<PackageDeployment::Operation*>(parameter);
    // The one before first, so that Windows sees them in the order started; never for ever.
    if (operation->previous) WaitForSingleObject(operation->previous, kLongestOperation);
    HRESULT answer = REGDB_E_CLASSNOTREG;  // no Windows Runtime at all: nothing deploys here
    const WindowsRuntime runtime;
    if (runtime.Whole()) {
        const HRESULT initialised = runtime.initialize(RO_INIT_MULTITHREADED);
        answer = Deploy(runtime, *operation);
        if (SUCCEEDED(initialised)) runtime.uninitialize();
    }
    InterlockedExchange(&operation->answer, answer);
    Release(operation);
    return 0;
}

}  // namespace

// A run that ends sooner leaves the operation to Windows: its thread holds what it uses, and ends
// with the process.
PackageDeployment::~PackageDeployment() { Let(); }

void PackageDeployment::Let() {
    if (thread_) CloseHandle(thread_);
    if (operation_) Release(operation_);
    thread_ = nullptr;
    operation_ = nullptr;
}

void PackageDeployment::Start(Operation* operation) {
    if (thread_ && !DuplicateHandle(GetCurrentProcess(), thread_, GetCurrentProcess(), &operation->previous,
                                    SYNCHRONIZE, FALSE, 0))
        operation->previous = nullptr;
    Let();
    operation_ = operation;
    thread_ = CreateThread(nullptr, 0, RunOperation, operation, 0, nullptr);
    if (!thread_) {
        operation->answer = HRESULT_FROM_WIN32(GetLastError());
        Release(operation);  // the thread's share
    }
}

void PackageDeployment::StartAdding(const std::wstring& packagePath, const std::wstring& folder,
                                    const std::wstring& family) {
    Start(new Operation{Kind::Add, packagePath, folder, family});
}

void PackageDeployment::StartRemoving(const std::wstring& family) {
    Start(new Operation{Kind::Remove, {}, {}, family});
}

void PackageDeployment::StartProvisioning(const std::wstring& packagePath, const std::wstring& folder,
                                          const std::wstring& family) {
    Start(new Operation{Kind::Provision, packagePath, folder, family});
}

void PackageDeployment::StartRemovingForEveryUser(const std::wstring& family) {
    Start(new Operation{Kind::RemoveForEveryUser, {}, {}, family});
}

std::optional<std::int32_t> PackageDeployment::Answer(DWORD waitMilliseconds) {
    if (!operation_) return std::nullopt;
    if (thread_ && WaitForSingleObject(thread_, waitMilliseconds) != WAIT_OBJECT_0) return std::nullopt;
    const LONG answer = InterlockedCompareExchange(&operation_->answer, E_PENDING, E_PENDING);
    if (answer == E_PENDING) return std::nullopt;
    return static_cast<std::int32_t>(answer);
}

}  // namespace zv
