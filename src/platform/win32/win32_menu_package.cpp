/*
 * Gives out the menu handler and package that the program carries as resources, and passes
 * deployment requests on to deployment_. A missing resource is an empty view throughout, which the
 * methods take as not carried. The Start methods only begin a deployment; its result is fetched
 * through Answer, which turns the HRESULT into a DeploymentOutcome. The package's full name,
 * itself a resource, also supplies the family name for a registration.
 */
#include "platform/win32/win32_menu_package.h"

#include <windows.h>

#include <string_view>

#include "menu_resources.h"
#include "platform/trace.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_system.h"
#include "shell/menu_package.h"

namespace zv {
namespace {

// A resource of the program's own image: mapped with it, never copied until written.
std::string_view Resource(int id) {
    // A null module means the image of the running program. The view points into that image, so it
    // stays valid while the program runs and nothing has to be freed.
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    return bytes ? std::string_view(static_cast<const char*>(bytes), SizeofResource(nullptr, found))
                 : std::string_view();
}

std::string_view Carried(MenuFile file) {
    return Resource(file == MenuFile::Handler ? ZV_MENU_HANDLER_RESOURCE : ZV_MENU_PACKAGE_RESOURCE);
}

}  // namespace

// The raw code travels with the outcome, so that an answer classed as Other can still be told
// apart. HRESULT_FROM_WIN32 puts the Win32 code under 0x8007: ERROR_PACKAGES_IN_USE, 15618 or
// 0x3D02, arrives as 0x80073D02 and becomes InUse.
DeploymentAnswer ClassifyDeploymentAnswer(HRESULT answer) {
    const auto outcome = [answer] {
        switch (answer) {
            case S_OK: return DeploymentOutcome::Done;
            // S_FALSE is a success code as well, so a plain SUCCEEDED test would mix Deferred with
            // Done.
            case S_FALSE: return DeploymentOutcome::Deferred;
            case HRESULT_FROM_WIN32(ERROR_INSTALL_PACKAGE_NOT_FOUND): return DeploymentOutcome::NotFound;
            case HRESULT_FROM_WIN32(ERROR_PACKAGE_ALREADY_EXISTS): return DeploymentOutcome::AlreadyExists;
            case CERT_E_UNTRUSTEDROOT: return DeploymentOutcome::Untrusted;
            case HRESULT_FROM_WIN32(ERROR_INSTALL_POLICY_FAILURE): return DeploymentOutcome::SideloadingBlocked;
            case HRESULT_FROM_WIN32(ERROR_DEPLOYMENT_BLOCKED_BY_POLICY): return DeploymentOutcome::DeploymentBlocked;
            case HRESULT_FROM_WIN32(ERROR_INSTALL_INVALID_PACKAGE): return DeploymentOutcome::InvalidPackage;
            // The manifest's Publisher is not the signing certificate's subject.
            case HRESULT_FROM_WIN32(ERROR_BAD_FORMAT): return DeploymentOutcome::PublisherNotSubject;
            case HRESULT_FROM_WIN32(ERROR_PACKAGES_IN_USE): return DeploymentOutcome::InUse;
            case HRESULT_FROM_WIN32(ERROR_INSTALL_PACKAGE_DOWNGRADE): return DeploymentOutcome::Downgrade;
            case HRESULT_FROM_WIN32(ERROR_INSTALL_FAILED): return DeploymentOutcome::InstallFailed;
            case HRESULT_FROM_WIN32(ERROR_INSTALL_REGISTRATION_FAILURE): return DeploymentOutcome::RegistrationFailed;
            case REGDB_E_CLASSNOTREG: return DeploymentOutcome::NoDeployment;
            default: return DeploymentOutcome::Other;
        }
    };
    return {outcome(), static_cast<std::int32_t>(answer)};
}

// All three resources are needed, the name included. The zv:: prefix reaches the function above,
// which this method's own name hides.
bool Win32MenuPackage::Carried() {
    return !zv::Carried(MenuFile::Handler).empty() && !zv::Carried(MenuFile::Package).empty() && !FullName().empty();
}

// Line ends at the end of the resource are cut off, so "name\r\n" gives "name"; an absent resource
// gives an empty name.
std::string Win32MenuPackage::FullName() {
    std::string name(Resource(ZV_MENU_PACKAGE_NAME_RESOURCE));
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    return name;
}

std::string Win32MenuPackage::WriteBeside(MenuFile file, const std::string& target) {
    const std::string_view bytes = zv::Carried(file);
    // An empty result stands for a file that is not carried, and nothing is written then.
    return bytes.empty() ? std::string() : WriteWholeBeside(std::string(bytes), target);
}

// True only when the file at path matches the carried one byte for byte. A missing file, a
// directory or one that cannot be read is a no, and so is a build that carries nothing to compare
// with.
bool Win32MenuPackage::IsCarried(MenuFile file, const std::string& path) {
    const std::string_view bytes = zv::Carried(file);
    if (bytes.empty()) return false;
    const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    const std::optional<std::string> found = WholeFile(path);
    return found && *found == bytes;
}

// The build Windows keeps in its own key: compatibility settings never change it, as they may
// change what GetVersionEx says.
std::uint32_t Win32MenuPackage::WindowsBuild() {
    wchar_t text[16] = {};
    // In bytes, not characters, as RegGetValueW counts; it also makes sure that the string ends in
    // a null, which the digit loop relies on.
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", L"CurrentBuildNumber",
                     RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, text, &size) != ERROR_SUCCESS)
        return 0;
    std::uint32_t build = 0;
    // Stops at the first character that is no digit, so "22631" gives 22631 and an empty text 0.
    // The limit is tested before a digit is added: 999999 may still grow to 9999999, well within
    // 32 bits.
    for (const wchar_t* digit = text; *digit >= L'0' && *digit <= L'9' && build < 1000000; ++digit)
        build = build * 10 + static_cast<std::uint32_t>(*digit - L'0');
    return build;
}

void Win32MenuPackage::StartRegistration(const std::string& packagePath, const std::string& folder) {
    // The family name is derived from the carried full name here, while provisioning and both
    // removals take it from the caller.
    deployment_.StartAdding(Wide(packagePath), Wide(folder), Wide(PackageFamilyName(FullName())));
}

void Win32MenuPackage::StartRemoval(const std::string& familyName) { deployment_.StartRemoving(Wide(familyName)); }

void Win32MenuPackage::StartProvisioning(const std::string& packagePath, const std::string& folder,
                                         const std::string& familyName) {
    deployment_.StartProvisioning(Wide(packagePath), Wide(folder), Wide(familyName));
}

void Win32MenuPackage::StartRemovalForEveryUser(const std::string& familyName) {
    deployment_.StartRemovingForEveryUser(Wide(familyName));
}

std::optional<DeploymentAnswer> Win32MenuPackage::Answer(std::uint32_t waitMilliseconds) {
    const std::optional<std::int32_t> answer = deployment_.Answer(waitMilliseconds);
    // No answer from the deployment is passed on as none, apart from any outcome, so the caller
    // can ask again.
    if (!answer) return std::nullopt;
    return ClassifyDeploymentAnswer(static_cast<HRESULT>(*answer));
}

}  // namespace zv
