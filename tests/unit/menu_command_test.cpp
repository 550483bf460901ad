// The Windows 11 menu's command is the classic verb's, with the clicked folder in place of %V, and
// the working folder the explorer gives that verb.
#include <gtest/gtest.h>

#include <string>

#include "shell/installation.h"
#include "shell/menu_command.h"
#include "shell/registration_store.h"

namespace zv {
namespace {

// Builds the expected line from the registry verb's own value, so the two cannot drift apart. The
// value must contain %V: without it, find returns npos and replace throws.
std::string ClassicCommand(const std::string& copy, const std::string& folder) {
    std::string command = CommandValueFor(copy);
    command.replace(command.find("%V"), 2, folder);
    return command;
}

TEST(MenuCommand, IsTheClassicVerbsCommandForTheClickedFolder) {
    const std::string copy = "C:\\Users\\Zoé\\AppData\\Local\\Programs\\ZelVanor\\zelvanor.exe";
    // A root ending in a backslash, a name with a blank, a share with an accent, and a quote,
    // which shows that the folder goes in unchanged, just as in the replacement above.
    for (const std::string folder : {"C:\\", "C:\\Mes dossiers", "\\\\serveur\\partage\\Équipe", "D:\\a\"b"}) {
        char out[512];
        const std::size_t length = menu::ComposeCommandLine(copy.c_str(), folder.c_str(), out, sizeof out);
        EXPECT_EQ(std::string(out, length), ClassicCommand(copy, folder)) << folder;
    }
}

TEST(MenuCommand, TooLongForItsBufferGivesNothing) {
    char out[16];
    // The quoted program alone takes 17 characters, more than the buffer's 16.
    EXPECT_EQ(menu::ComposeCommandLine("C:\\zelvanor.exe", "C:\\", out, sizeof out), 0u);
    EXPECT_EQ(menu::ComposeCommandLine("C:\\a.exe", "C:\\", out, 0), 0u);
    // The dot keeps the root's backslash away from the closing quote; \" would be read as a
    // literal quote in the argument.
    char fits[18];  // "\"C:\\a.exe\" \"C:\\.\"" and its zero
    EXPECT_EQ(menu::ComposeCommandLine("C:\\a.exe", "C:\\", fits, sizeof fits), 17u);
    // Room for the 17 characters but not for the zero gives 0, never a shortened command.
    EXPECT_EQ(menu::ComposeCommandLine("C:\\a.exe", "C:\\", fits, sizeof fits - 1), 0u);
}

TEST(MenuCommand, WorkingFolderIsTheOneThatHoldsTheClickedFolder) {
    struct Case {
        const char* folder;
        // True for a click on the empty space inside a folder, which is then its own working
        // folder; otherwise the parent is. A drive's or a share's root has no parent and gives
        // itself. The parent of a first-level folder keeps its backslash, as "C:" alone means the
        // drive's current directory.
        bool background;
        const char* expected;
    } cases[] = {
        {"C:\\Mes dossiers\\2026", false, "C:\\Mes dossiers"},
        {"C:\\Mes dossiers", false, "C:\\"},
        {"C:\\", false, "C:\\"},
        {"\\\\serveur\\partage\\Équipe", false, "\\\\serveur\\partage"},
        {"\\\\serveur\\partage", false, "\\\\serveur\\partage"},
        {"C:\\Mes dossiers", true, "C:\\Mes dossiers"},
        {"C:\\", true, "C:\\"},
    };
    for (const Case& c : cases) {
        char out[256];
        const std::size_t length = menu::WorkingFolderFor(c.folder, c.background, out, sizeof out);
        EXPECT_EQ(std::string(out, length), c.expected) << c.folder << (c.background ? " (background)" : "");
    }
}

// The handler starts its installation's copy: the user's beside the user's menu folder (the
// policy's own places), the machine's in the Windows folder, whatever the case of the folder.
TEST(MenuCommand, TheCopyIsTheOneOfTheMenuFoldersInstallation) {
    const std::string user = "C:\\Users\\Zoé\\AppData\\Local\\Programs\\ZelVanor";
    struct Case {
        // The last component has to be the whole menu name in any case: MENU matches, Menus and
        // Men do not. A bare "Menu" has no folder before it to hold a copy, so it gets the
        // machine's.
        std::string menuFolder;
        std::string expected;
    } cases[] = {
        {JoinedUnchanged(user, menu::kUserMenuFolderName), JoinedUnchanged(user, kProgramFileName)},
        {user + "\\MENU", JoinedUnchanged(user, kProgramFileName)},
        {"C:\\Program Files\\ZelVanor", "C:\\Windows\\zelvanor.exe"},
        {"C:\\Program Files\\ZelVanor\\Menus", "C:\\Windows\\zelvanor.exe"},
        {"C:\\Program Files\\ZelVanor\\Men", "C:\\Windows\\zelvanor.exe"},
        {"Menu", "C:\\Windows\\zelvanor.exe"},
    };
    for (const Case& c : cases) {
        char out[512];
        const std::size_t length = menu::CopyForMenuFolder(c.menuFolder.c_str(), "C:\\Windows", out, sizeof out);
        EXPECT_EQ(std::string(out, length), c.expected) << c.menuFolder;
    }
    // C:\Windows\zelvanor.exe needs 23 characters and its zero.
    char tooSmall[20];
    EXPECT_EQ(menu::CopyForMenuFolder("C:\\Program Files\\ZelVanor", "C:\\Windows", tooSmall, sizeof tooSmall), 0u);
}

}  // namespace
}  // namespace zv
