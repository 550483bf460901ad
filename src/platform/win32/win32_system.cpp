#include "platform/win32/win32_system.h"

#include <windows.h>
#include <shlobj.h>

#include <optional>
#include <vector>

#include "platform/ascii.h"
#include "platform/program_image.h"
#include "platform/trace.h"
#include "platform/win32/com_library.h"
#include "platform/win32/library_entry.h"
#include "platform/win32/owned_handle.h"
#include "platform/win32/shell_library.h"
#include "platform/win32/wide.h"
#include "shell/menu_package.h"

namespace zv {
namespace {

// Calls a "fill this buffer" API until the buffer was large enough.
template <typename Call>
std::string GrowingBuffer(Call call) {
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return Narrow(std::wstring_view(buffer.data(), length));
        buffer.resize(length + 1 > buffer.size() * 2 ? length + 1 : buffer.size() * 2);
    }
}

}  // namespace

std::string Win32FileSystem::WindowsDirectory() {
    return GrowingBuffer([](wchar_t* b, DWORD n) { return static_cast<DWORD>(GetWindowsDirectoryW(b, n)); });
}

namespace {

// The identifiers written out: MinGW's import library gives a data export as a stub.
constexpr GUID kUserProgramFiles = {0x5cd7aee2, 0x2219, 0x4a67, {0xb8, 0x5d, 0x6c, 0x9c, 0xe1, 0x56, 0x60, 0xcb}};
constexpr GUID kLocalAppData = {0xf1b32785, 0x6fba, 0x4fcf, {0x9d, 0x55, 0x7b, 0x8e, 0x7f, 0x15, 0x70, 0x91}};

// A known folder's path as the shell gives it, without checking that it is there; empty when the
// shell does not know it. The shell is loaded on first use.
std::string KnownFolder(const GUID& folder) {
    using PathFunction = HRESULT(WINAPI*)(const GUID&, DWORD, HANDLE, PWSTR*);
    using FreeFunction = void(WINAPI*)(LPVOID);
    const auto path = ShellEntry<PathFunction>("SHGetKnownFolderPath");
    const auto free = EntryOf<FreeFunction>(ComOnThisThread(), "CoTaskMemFree");
    if (!path || !free) return {};
    PWSTR found = nullptr;
    const HRESULT result = path(folder, KF_FLAG_DONT_VERIFY, nullptr, &found);
    std::string text = SUCCEEDED(result) && found ? Narrow(found) : std::string();
    free(found);
    return text;
}

}  // namespace

// Windows' own folder for a user's programs is their local application data's "Programs"; where
// the shell does not know it by name (Wine 8), that is where it is. Asked once a run, by the
// installation's steps, which keep it.
std::string Win32FileSystem::UserProgramsDirectory() {
    std::string folder = KnownFolder(kUserProgramFiles);
    if (folder.empty()) {
        const std::string local = KnownFolder(kLocalAppData);
        if (!local.empty()) folder = local + "\\Programs";
    }
    return folder;
}

// The value the known folder FOLDERID_ProgramFiles is made from, read from the 64-bit view, so that
// either build names the machine's one Program Files (%ProgramFiles% of a 64-bit program): no shell
// to load, and a start may ask it.
std::string Win32FileSystem::ProgramFilesDirectory() {
    return GrowingBuffer([](wchar_t* buffer, DWORD length) {
        DWORD size = length * sizeof(wchar_t);
        const LSTATUS status =
            RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", L"ProgramFilesDir",
                         RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, buffer, &size);
        if (status == ERROR_MORE_DATA) return static_cast<DWORD>(size / sizeof(wchar_t));
        return status == ERROR_SUCCESS && size >= sizeof(wchar_t) ? static_cast<DWORD>(size / sizeof(wchar_t) - 1) : 0;
    });
}

bool Win32FileSystem::IsReadOnly(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool Win32FileSystem::SetReadOnly(const std::string& path, bool readOnly) {
    const std::wstring wide = Wide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    const DWORD wanted = readOnly ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~FILE_ATTRIBUTE_READONLY;
    if (wanted == attributes || SetFileAttributesW(wide.c_str(), wanted)) return true;
    Trace(WithCode("the read-only attribute not changed: " + path, GetLastError()));
    return false;
}

bool Win32FileSystem::AnyEntryExists(const std::string& path) {
    WIN32_FIND_DATAW data;
    return static_cast<bool>(OwnedFind(FindFirstFileW(Wide(path).c_str(), &data)));
}

bool Win32FileSystem::FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

// The whole file from its start, or nothing when it cannot be read.
std::optional<std::string> Contents(HANDLE file) {
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file, &size) || size.QuadPart >= (std::int64_t{1} << 30) ||
        !SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN))
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) || got != bytes.size())
        return std::nullopt;
    return bytes;
}

std::optional<std::string> Contents(const std::wstring& path) {
    const OwnedHandle file =
        OwnedFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    std::optional<std::string> bytes = Contents(file.Get());
    if (!bytes) Trace(WithCode("cannot be read: " + Narrow(path), GetLastError()));
    return bytes;
}

// While the copy is written its file is to be deleted when its handle closes: a run that is
// stopped half-way leaves nothing behind.
bool DeleteOnClose(HANDLE file, bool remove) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = remove;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size() && FlushFileBuffers(file);
}

// The file's identity: its volume and its index on it.
std::optional<std::pair<DWORD, ULONGLONG>> IdentityOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!file || !GetFileInformationByHandle(file, &info)) return std::nullopt;
    return std::pair{info.dwVolumeSerialNumber, (ULONGLONG{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

}  // namespace

Win32FileSystem::Win32FileSystem()
    : ownFile_(OwnedFile(CreateFileW(Wide(OwnExecutablePath()).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr))) {}

namespace {

// The running program as the loader mapped it: SizeOfImage bytes at the module's base.
std::string_view LoadedImage() {
    const auto* base = reinterpret_cast<const char*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return std::string_view(base, nt->OptionalHeader.SizeOfImage);
}

}  // namespace

// Only the running program is ever copied: the file opened by its path at the start must be the
// image the loader mapped, for another program of the same user may have put a file of its own at
// that path before the program opened it.
std::string Win32FileSystem::WriteOwnProgramBeside(const std::string& target) {
    const std::optional<std::string> program = Contents(ownFile_.Get());
    if (!program) {
        Trace(WithCode("the program's own file cannot be read", GetLastError()));
        return {};
    }
    const std::string_view loaded = LoadedImage();
    if (!IsTheLoadedImage(*program, loaded, reinterpret_cast<std::uintptr_t>(loaded.data()))) {
        Trace("not copied: the file at " + OwnExecutablePath() + " is not the program that runs");
        return {};
    }
    return WriteWholeBeside(*program, target);
}

std::string WriteWholeBeside(const std::string& bytes, const std::string& target) {
    const std::wstring wideTarget = Wide(target);
    std::wstring partial;
    OwnedHandle file;
    for (int attempt = 0; !file; ++attempt) {
        if (attempt == 32) return {};
        partial = wideTarget + L"." + Wide(Decimal(GetCurrentProcessId())) + L"-" +
                  Wide(Decimal(static_cast<unsigned long>(attempt))) + L".partial";
        file = OwnedFile(CreateFileW(partial.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file && GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            Trace(WithCode("cannot be made: " + Narrow(partial), GetLastError()));
            return {};
        }
    }
    const bool pending = DeleteOnClose(file.Get(), true);
    // The write's own code (a full disk's), not whatever the read-back leaves.
    const bool written = WriteAll(file.Get(), bytes);
    // A write cut short without a code is a full disk's.
    DWORD writeError = written ? ERROR_SUCCESS : GetLastError();
    if (!written && writeError == ERROR_SUCCESS) writeError = ERROR_DISK_FULL;
    const bool same = written && Contents(file.Get()) == bytes;
    if (!same) {
        Trace(WithCode("not written whole: " + Narrow(partial), written ? ERROR_FILE_CORRUPT : writeError));
        if (!pending) {
            file.Reset();
            DeleteFileW(partial.c_str());
        }
        return {};  // the handle's close takes the file away
    }
    if (pending && !DeleteOnClose(file.Get(), false)) return {};
    return Narrow(partial);
}

std::optional<std::string> WholeFile(const std::string& path) { return Contents(Wide(path)); }

// Only then given the target's name (never over an existing entry): an interruption leaves no file
// at the target, or a whole one.
bool Win32FileSystem::CopyOwnProgramTo(const std::string& to) {
    const std::string partial = WriteOwnProgramBeside(to);
    if (partial.empty()) return false;
    if (RenameEntry(partial, to)) return true;
    DeleteFileAt(partial);
    return false;
}

bool Win32FileSystem::RenameEntry(const std::string& from, const std::string& to) {
    if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    Trace(WithCode(from + " cannot be named " + to, GetLastError()));
    return false;
}

bool Win32FileSystem::DeleteFileAt(const std::string& path) {
    if (DeleteFileW(Wide(path).c_str())) return true;
    Trace(WithCode("not deleted: " + path, GetLastError()));
    return false;
}

bool Win32FileSystem::DeleteAtRestart(const std::string& path) {
    if (MoveFileExW(Wide(path).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) return true;
    Trace(WithCode("no deletion at restart for " + path, GetLastError()));
    return false;
}

bool Win32FileSystem::RemoveEmptyFolder(const std::string& path) {
    if (RemoveDirectoryW(Wide(path).c_str())) return true;
    Trace(WithCode("folder not removed: " + path, GetLastError()));
    return false;
}

std::vector<std::string> Win32FileSystem::FileNamesIn(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW data;
    const OwnedSearch search = OwnedFind(FindFirstFileW(Wide(folder + "\\" + prefix + "*").c_str(), &data));
    if (!search) return names;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(Narrow(data.cFileName));
    } while (FindNextFileW(search.Get(), &data));
    return names;
}

std::string Win32FileSystem::TemporaryDirectory() {
    std::string folder = GrowingBuffer([](wchar_t* b, DWORD n) { return GetTempPathW(n, b); });
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

bool Win32FileSystem::IsOwnProgramFile(const std::string& path) {
    const OwnedHandle file = OwnedFile(CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                   OPEN_EXISTING, 0, nullptr));
    const auto own = IdentityOf(ownFile_.Get());
    return own && own == IdentityOf(file.Get());
}

namespace {

// The file's version record, read through version.dll, loaded when first needed; empty when there
// is none.
using VersionQuery = BOOL(WINAPI*)(LPCVOID, LPCWSTR, LPVOID*, PUINT);
std::vector<char> VersionRecord(const std::wstring& path, VersionQuery& query) {
    using SizeFunction = DWORD(WINAPI*)(LPCWSTR, LPDWORD);
    using InfoFunction = BOOL(WINAPI*)(LPCWSTR, DWORD, DWORD, LPVOID);
    static const HMODULE version = SystemLibrary(L"version.dll");
    if (!version) return {};
    const auto size = EntryOf<SizeFunction>(version, "GetFileVersionInfoSizeW");
    const auto info = EntryOf<InfoFunction>(version, "GetFileVersionInfoW");
    query = EntryOf<VersionQuery>(version, "VerQueryValueW");
    if (!size || !info || !query) return {};
    DWORD ignored = 0;
    const DWORD length = size(path.c_str(), &ignored);
    std::vector<char> record(length);
    if (length == 0 || !info(path.c_str(), 0, length, record.data())) return {};
    return record;
}

// ZelVanor's record names it so (internalName: the program's, or its menu handler's); its fixed
// part holds the version.
std::optional<FileVersion> ZelVanorVersionIn(const std::wstring& path, std::wstring_view internalName = L"ZelVanor") {
    VersionQuery query = nullptr;
    std::vector<char> record = VersionRecord(path, query);
    if (record.empty()) return std::nullopt;
    wchar_t* text = nullptr;
    UINT characters = 0;
    if (!query(record.data(), L"\\StringFileInfo\\040C04E4\\InternalName", reinterpret_cast<void**>(&text),
               &characters) ||
        !text || std::wstring_view(text, wcsnlen(text, characters)) != internalName)
        return std::nullopt;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    if (!query(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &size) || !fixed || size < sizeof *fixed)
        return std::nullopt;
    return FileVersion{{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                        LOWORD(fixed->dwFileVersionLS)}};
}

}  // namespace

// Every byte as the build wrote it (the image's checksum), and ZelVanor's version record.
bool Win32FileSystem::IsProgramCopy(const std::string& path) {
    const std::wstring wide = Wide(path);
    const std::optional<std::string> image = Contents(wide);
    return image && ImageIsUndamaged(*image) && ZelVanorVersionIn(wide);
}

std::optional<FileVersion> Win32FileSystem::ZelVanorVersion(const std::string& path) {
    return ZelVanorVersionIn(Wide(path));
}

bool Win32FileSystem::IsMenuHandlerFile(const std::string& path) {
    return FileExists(path) && ZelVanorVersionIn(Wide(path), L"zelvanor-menu").has_value();
}

// A package is small (some 10 KiB): read whole, its central directory looked at.
bool Win32FileSystem::IsMenuPackageFile(const std::string& path) {
    if (!FileExists(path) || FileSize(path) > (1u << 20)) return false;
    const std::optional<std::string> bytes = WholeFile(path);
    return bytes && IsMenuPackageBytes(*bytes);
}

std::uint64_t Win32FileSystem::FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return 0;
    return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

bool Win32FileSystem::CreateOneDirectory(const std::string& path) {
    if (CreateDirectoryW(Wide(path).c_str(), nullptr)) return true;
    Trace(WithCode("folder not made: " + path, GetLastError()));
    return false;
}

// The shell is loaded for this only once the folder is made, as the run ends.
void Win32FileSystem::AnnounceNewFolder(const std::string& path) {
    using NotifyFunction = void(WINAPI*)(LONG, UINT, LPCVOID, LPCVOID);
    if (const auto notify = ShellEntry<NotifyFunction>("SHChangeNotify"))
        notify(SHCNE_MKDIR, SHCNF_PATHW | SHCNF_FLUSHNOWAIT, Wide(path).c_str(), nullptr);
}

std::string Win32FileSystem::WorkingDirectory() {
    return GrowingBuffer([](wchar_t* b, DWORD n) { return GetCurrentDirectoryW(n, b); });
}

// A path cut short comes back as long as the buffer: the buffer then grows.
std::string Win32FileSystem::OwnExecutablePath() {
    return GrowingBuffer([](wchar_t* b, DWORD n) { return GetModuleFileNameW(nullptr, b, n); });
}

LocalDateTime Win32Clock::Now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return LocalDateTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute};
}

void Win32Lifecycle::RequestEnd() {
    endRequested_ = true;
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);  // wakes the loop that checks the flag
}

bool Win32Lifecycle::EndRequested() const { return endRequested_; }

}  // namespace zv
