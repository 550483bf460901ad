// libFuzzer target: arbitrary bytes as the user's text, the working folder, the clock and the
// registry's default values of any type, through the naming rules, the accessor and the store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fakes.h"
#include "memory_registry.h"
#include "naming/command_line.h"
#include "naming/folder_creation.h"
#include "naming/folder_path.h"
#include "naming/proposal.h"
#include "naming/stamps.h"
#include "platform/utf16.h"
#include "shell/registration_store.h"
#include "shell/registry.h"

namespace {

using namespace zv;

// Takes length-prefixed pieces off the input.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // Past the end it yields 0 without moving on, so a short input still drives the whole target:
    // a missing clock byte, for one, gives that field its lowest value.
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string Piece() {
        const std::size_t length = std::min<std::size_t>(Byte(), size_ - std::min(at_, size_));
        // Built with an explicit length, so zero bytes and malformed UTF-8 stay in the piece. One
        // length byte limits a piece to 255 bytes.
        std::string piece(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return piece;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Aborts instead of using assert, which vanishes when NDEBUG is defined; libFuzzer reports the
// abort as a crash and keeps the input.
void Check(bool condition) {
    if (!condition) std::abort();
}

// What ReadString must give for a value, or false when it must raise.
bool ExpectedString(const RegistryValue& value, std::string& out) {
    out.clear();
    // A value without bytes reads as empty text whatever its type, so this test has to come before
    // the type is looked at.
    if (value.bytes.empty()) return true;
    if (value.type != reg_type::String && value.type != reg_type::ExpandString) return false;
    std::u16string text = Utf16FromBytes(value.bytes);
    // Text ends at its first zero unit: "1", a zero and "x" give "1". A value without a terminator
    // is used whole.
    const auto nul = text.find(u'\0');
    if (nul != std::u16string::npos) text.resize(nul);
    out = Utf16ToUtf8(text);
    return true;
}

}  // namespace

// Takes the input in a fixed order: flags, five clock bytes, two pieces, then a control byte and
// perhaps a piece for each registry path. Adding or moving a read changes what saved inputs mean.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const std::uint8_t flags = input.Byte();
    const bool yearSelected = flags & 1, hourTicked = flags & 2, textTicked = flags & 4;
    // Braced initializers are evaluated left to right, so the five bytes reach the fields in
    // order. Years are even, from 1900 to 2410 (1900 + 255 * 2), hence four digits; a day such as
    // 31 February can occur.
    const LocalDateTime now{1900 + input.Byte() * 2, 1 + input.Byte() % 12, 1 + input.Byte() % 31, input.Byte() % 24,
                            input.Byte() % 60};
    const std::string text = input.Piece();
    const std::string folder = input.Piece();

    // Naming: the name is the base name and the text suffix, the text exactly as typed.
    const Stamps stamps = TakeStamps(now);
    Check(stamps.year.size() == 4 && stamps.monthDay.size() == 5 && stamps.hour.size() == 2);
    const Proposal proposal = ProposalFor(stamps, TimeStamp(stamps), yearSelected, hourTicked);
    const std::string base = proposal.label2;
    const std::string name = FolderName(base, textTicked, text);
    Check(name == base + TextSuffix(textTicked, text));
    Check(name == ((textTicked && !text.empty()) ? base + " " + text : base));
    // Unlike FolderName, the proposal gains its blank as soon as the box is ticked: a 5-character
    // base with empty text gives 6 characters here but a 5-character name above.
    Check(ProposalWithText(base, textTicked, text).size() == base.size() + (textTicked ? 1 + text.size() : 0));
    Check(AddYear(text, stamps.year).find(stamps.year) != std::string::npos);
    const std::string stripped = StripYear(text, stamps.year);
    Check(text.find(stamps.year) == std::string::npos ? stripped == text : stripped.size() <= text.size());

    const std::string message = FolderCreationFailureMessage(name, folder);
    Check(message.find(name) != std::string::npos && message.find(folder) != std::string::npos);

    test::FakeFileSystem files;
    files.workingDirectory = folder.empty() ? "C:\\" : folder;
    const bool created = CreateFolderIn(files, files.workingDirectory, name);
    const bool changedBySystem = !name.empty() && (name.back() == ' ' || name.back() == '.');
    // Such names must be turned down before the file system is asked. Others must reach it exactly
    // once, whether or not the fake then makes the folder.
    if (HasForbiddenCharacter(name) || changedBySystem)
        Check(!created && files.createCalls.empty());
    else
        Check(files.createCalls.size() == 1 &&
              files.createCalls[0] == SystemPath(PathInFolder(files.workingDirectory, name)));
    (void)FolderFromArgument(text, folder);

    (void)IsRemovalMode(ArgumentsOf(text));
    (void)Utf8ToUtf16(text);

    // Registry: arbitrary default values under the year key and the verbs.
    // The year key is the user's, the machine's verbs beneath its classes.
    test::MemoryRegistry user, tree;
    const Installation installed{InstallScope::Machine, "C:\\windows", "C:\\windows\\zelvanor.exe", 1};
    constexpr int kPaths = 7;
    const char* paths[kPaths] = {"Software\\ZelVanor\\lannee",
                                 "Software\\Classes\\Directory\\shell\\ZelVanor",
                                 "Software\\Classes\\Directory\\shell\\ZelVanor\\command",
                                 "Software\\Classes\\Drive\\shell\\ZelVanor",
                                 "Software\\Classes\\Drive\\shell\\ZelVanor\\command",
                                 "Software\\Classes\\Directory\\Background\\shell\\ZelVanor",
                                 "Software\\Classes\\Directory\\Background\\shell\\ZelVanor\\command"};
    RegistryValue planted[kPaths];
    bool present[kPaths] = {};
    for (int k = 0; k < kPaths; ++k) {
        const std::uint8_t how = input.Byte();
        // A set top bit leaves the key out and consumes no piece. Otherwise the low four bits are
        // the type, 0 to 15: 0x81 plants nothing, 0x02 plants a value of type 2.
        if (how & 0x80) continue;
        planted[k] = RegistryValue{static_cast<std::uint32_t>(how & 0x0F), input.Piece()};
        (k == 0 ? user : tree).SetValue(paths[k], "", planted[k]);
        present[k] = true;
    }

    {
        for (int k = 0; k < kPaths; ++k) {
            Registry registry(k == 0 ? user : tree, KeyAccess::Read);
            if (!registry.OpenKey(std::string("\\") + paths[k], false)) continue;
            std::string expected;
            // A key that opens though nothing was planted in it must read as empty text, which
            // expected still holds.
            const bool readable = !present[k] || ExpectedString(planted[k], expected);
            try {
                const std::string got = registry.ReadString("");
                Check(readable && got == expected);
            } catch (const RegistryError&) {
                Check(!readable);
            }
        }
    }

    test::ScriptedDialogs dialogs;
    test::RecordingLifecycle lifecycle;
    RegistrationStore store({user, tree});
    std::string year;
    const bool withYear = store.ReadYearPreference();
    // Only the exact text "1" turns the preference on; "01", an absent value or one of an
    // unreadable type must give false, without an exception.
    Check(withYear == (present[0] && ExpectedString(planted[0], year) && year == "1"));

    // Everything beside the planted default values as the program writes it (the verbs' single
    // selection and icon, the Apps entry), so that only the planted values decide.
    test::MemoryRegistry full;
    RegistrationStore complete({user, full});
    complete.WriteVerbs(installed);
    // Starts at 1 because path 0 is in the user's registry. An unplanted path gets an empty value,
    // so it no longer holds what WriteVerbs wrote.
    for (int k = 1; k < kPaths; ++k) full.SetValue(paths[k], "", present[k] ? planted[k] : RegistryValue{});
    bool exact = true;
    const std::string command = CommandValueFor(installed.exePath);
    const std::string wanted[kPaths] = {"", "ZelVanor", command, "ZelVanor", command, "ZelVanor", command};
    for (int k = 1; k < kPaths; ++k) {
        std::string value;
        if (!present[k] || !ExpectedString(planted[k], value) || value != wanted[k]) exact = false;
    }
    Check(complete.VerifyVerbs(installed) == exact);
    Check(dialogs.shown.empty());

    store.SaveYearPreference();
    store.ClearYearPreference();
    // The planted values are still in tree, so WriteVerbs has to replace wrong text and wrong
    // types for the verification to pass.
    store.WriteVerbs(installed);
    Check(store.VerifyVerbs(installed));
    store.RemoveVerbs({InstallScope::Machine, {}, {}});
    Check(!tree.Exists("Software\\Classes\\Directory\\shell\\ZelVanor") &&
          !tree.Exists("Software\\Classes\\Drive\\shell\\ZelVanor"));
    Check(!store.ReadYearPreference() && dialogs.shown.empty());
    return 0;
}
