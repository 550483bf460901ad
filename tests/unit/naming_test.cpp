/*
 * Checks how a dated folder name is put together and how it becomes a directory in the right
 * place. A fixed local time is turned into stamps, the stamps into a proposal with or without year
 * and time, and an optional text is appended to give the name. In parallel, a command line is
 * split into arguments, the first of which yields the folder to work in. Both ends meet in
 * CreateFolderIn, run here on a fake file system that records the path of each creation request,
 * so the tests can tell a name refused beforehand from a request that failed. Most tests are
 * tables of inputs and exact expected strings.
 */
#include <gtest/gtest.h>

#include "fakes.h"
#include "naming/command_line.h"
#include "naming/current_folder.h"
#include "naming/folder_creation.h"
#include "naming/folder_path.h"
#include "naming/proposal.h"
#include "naming/stamps.h"

namespace zv {
namespace {

// The times are passed in, so the results don't depend on the clock. Month and day are joined by a
// dash, as are hour and minute: 5 June at 9:07 gives "06-05" and "09-07".
TEST(Stamps, TwoDigitFieldsKeepTheirLeadingZero) {
    struct Case {
        LocalDateTime now;
        const char *year, *monthDay, *hour, *minute, *time;
    } cases[] = {
        {{2024, 6, 5, 9, 7}, "2024", "06-05", "09", "07", "09-07"},
        {{2024, 6, 5, 0, 5}, "2024", "06-05", "00", "05", "00-05"},
        {{1999, 12, 31, 23, 59}, "1999", "12-31", "23", "59", "23-59"},
        {{2026, 1, 1, 10, 0}, "2026", "01-01", "10", "00", "10-00"},
    };
    for (const auto& c : cases) {
        const Stamps s = TakeStamps(c.now);
        EXPECT_EQ(s.year, c.year);
        EXPECT_EQ(s.monthDay, c.monthDay);
        EXPECT_EQ(s.hour, c.hour);
        EXPECT_EQ(s.minute, c.minute);
        EXPECT_EQ(TimeStamp(s), c.time);
    }
}

// StripYear drops the first five characters as soon as the year occurs anywhere, and AddYear puts
// "2024-" in front only when it occurs nowhere. Characters are counted, not UTF-8 bytes:
// "été2024!" loses é, t, é, 2 and 0 and leaves "24!", where a cut of five bytes would leave
// "2024!".
TEST(YearRules, LookOnlyAtWhetherTheYearOccurs) {
    struct Case {
        const char *text, *stripped, *added;
    } cases[] = {
        {"06-05", "06-05", "2024-06-05"},
        {"2024-06-05", "06-05", "2024-06-05"},
        // The first five characters go wherever the year stands.
        {"06-05-2024", "-2024", "06-05-2024"},
        {"x2024", "", "x2024"},
        {"", "", "2024-"},
        {"été2024!", "24!", "été2024!"},
        {"202", "202", "2024-202"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripYear(c.text, "2024"), c.stripped) << c.text;
        EXPECT_EQ(AddYear(c.text, "2024"), c.added) << c.text;
    }
}

// Only label2 follows the year flag. The two captions show both choices whatever that flag says,
// anneeCaption with the year and normalCaption without it, while the hour flag adds the time to
// all three.
TEST(Proposal, EveryYearAndHourCombination) {
    const Stamps s = TakeStamps({2024, 6, 5, 9, 7});
    struct Case {
        bool year, hour;
        const char *label2, *annee, *normal;
    } cases[] = {
        {false, false, "06-05", "2024-06-05", "06-05"},
        {false, true, "06-05-09-07", "2024-06-05-09-07", "06-05-09-07"},
        {true, false, "2024-06-05", "2024-06-05", "06-05"},
        {true, true, "2024-06-05-09-07", "2024-06-05-09-07", "06-05-09-07"},
    };
    for (const auto& c : cases) {
        const Proposal p = ProposalFor(s, TimeStamp(s), c.year, c.hour);
        EXPECT_EQ(p.label2, c.label2);
        EXPECT_EQ(p.anneeCaption, c.annee);
        EXPECT_EQ(p.normalCaption, c.normal);
    }
    // Five past midnight has zero as its hour, which must still appear as "00" and not be taken
    // for a missing time.
    const Stamps midnight = TakeStamps({2024, 6, 5, 0, 5});
    EXPECT_EQ(ProposalFor(midnight, TimeStamp(midnight), false, true).label2, "06-05-00-05");
}

// The label puts one blank between date and text once the box is ticked, even if the text is
// empty; the suffix adds that blank only when there is text. Blanks typed by the user are kept, so
// "  blanks  " follows the date after three blanks, one of them the separator. Forbidden
// characters pass through here unchanged, since refusing them is left to the creation step.
TEST(TextRule, LabelKeepsTheBlankOfAnEmptyTextButTheFolderNameDoesNot) {
    struct Case {
        bool ticked;
        const char *text, *label, *suffix, *folder;
    } cases[] = {
        {false, "", "06-05", "", "06-05"},
        {false, "typed while off", "06-05", "", "06-05"},
        {true, "", "06-05 ", "", "06-05"},
        {true, "réunion", "06-05 réunion", " réunion", "06-05 réunion"},
        {true, "  blanks  ", "06-05   blanks  ", "   blanks  ", "06-05   blanks  "},
        {true, "a\\b:c*", "06-05 a\\b:c*", " a\\b:c*", "06-05 a\\b:c*"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProposalWithText("06-05", c.ticked, c.text), c.label) << c.text;
        EXPECT_EQ(TextSuffix(c.ticked, c.text), c.suffix) << c.text;
        EXPECT_EQ(FolderName("06-05", c.ticked, c.text), c.folder) << c.text;
    }
}

// The program name is dropped, even when its quoted path contains something that looks like a
// switch. Quotes group blanks and vanish, two backslashes before a quote give one backslash and
// leave the quote active, and one backslash makes the quote literal. An empty pair of quotes is
// still an argument, which differs from having none.
TEST(CommandLine, SplitsLikeWindowsDoes) {
    struct Case {
        const char* line;
        std::vector<std::string> arguments;
    } cases[] = {
        {"zelvanor.exe", {}},
        {"zelvanor.exe -u", {"-u"}},
        {"\"C:\\Program Files\\zelvanor.exe\" -u", {"-u"}},
        {"\"C:\\dir with -u\\zelvanor.exe\"", {}},
        {"C:\\windows\\zelvanor.exe   -u\t extra ", {"-u", "extra"}},
        {"z.exe \"-u\"", {"-u"}},
        {"z.exe \"-u \"", {"-u "}},
        {"z.exe -\"u\"", {"-u"}},
        {"z.exe a\\\\\"b c\" d", {"a\\b c", "d"}},
        {"z.exe a\\\"b", {"a\"b"}},
        {"z.exe a\\b", {"a\\b"}},
        {"z.exe \"a\"\"b\"", {"a\"b"}},
        {"z.exe \"\"", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(ArgumentsOf(c.line), c.arguments) << c.line;
}

TEST(FolderCreation, FailureMessageJoinsItsNinePieces) {
    // The trailing blank belongs to the name passed in and must survive in the message; the lines
    // are separated by CR LF pairs.
    EXPECT_EQ(FolderCreationFailureMessage("06-05 ", "D:\\"),
              "Impossible de créer le dossier 06-05 \r\n\r\ndans le dossier D:\\\r\n\r\nVérifiez-moi tout ça...");
}

TEST(FolderCreation, NamesTheSystemWouldPlaceOrChangeNeverReachIt) {
    // One fake serves all the names, so a single check after the loop proves that none of them
    // caused a request.
    test::FakeFileSystem files;
    for (const std::string name :
         {"06-05 ..\\x", "06-05 a/b", "06-05 \\", "06-05 /", "06-05 ..", "06-05 fin. . ", "06-05 fin ", "06-05 fin."}) {
        EXPECT_FALSE(CreateFolderIn(files, "C:\\travail", name)) << name;
    }
    EXPECT_TRUE(files.createCalls.empty());
    // A leading dot or blank is accepted and kept as typed; it is only at the end of a name that
    // these are refused.
    EXPECT_TRUE(CreateFolderIn(files, "C:\\travail", "06-05 .fin"));
    EXPECT_TRUE(CreateFolderIn(files, "C:\\travail", " 06-05"));
    EXPECT_EQ(files.createCalls,
              (std::vector<std::string>{"\\\\?\\C:\\travail\\06-05 .fin", "\\\\?\\C:\\travail\\ 06-05"}));
}

TEST(FolderCreation, TheNameGoesInsideTheFolder) {
    EXPECT_EQ(PathInFolder("C:\\iso", "06-05"), "C:\\iso\\06-05");
    EXPECT_EQ(PathInFolder("C:\\", "06-05"), "C:\\06-05") << "a drive root has its separator";
    EXPECT_EQ(PathInFolder("\\\\serveur\\partage", "06-05"), "\\\\serveur\\partage\\06-05");
    EXPECT_EQ(PathInFolder("", "06-05"), "06-05") << "no folder: the working directory";
}

// From the command line to the folder shown and to the path the creation hands the system.
TEST(CurrentFolder, ExactlyTheFolderTheArgumentNames) {
    // Two such components make a path of 3 + 150 + 1 + 150 = 304 characters, before the new name
    // is added.
    const std::string longName(150, 'x');
    struct Case {
        std::vector<std::string> arguments;
        std::string folder;  // shown, and named by the failure message
        std::string handed;  // what CreateDirectoryW gets for "06-05"
        bool created;
    } cases[] = {
        {{"C:\\iso."}, "C:\\iso", "\\\\?\\C:\\iso\\06-05", true},  // the menu command's form
        {{"C:\\mes dossiers."}, "C:\\mes dossiers", "\\\\?\\C:\\mes dossiers\\06-05", true},
        {{"D:\\."}, "D:\\", "\\\\?\\D:\\06-05", true},                         // a drive root keeps its separator
        {{"C:\\Fin.."}, "C:\\Fin.", "\\\\?\\C:\\Fin.\\06-05", true},           // a name that ends in a dot
        {{"C:\\Fin .", "D:\\."}, "C:\\Fin ", "\\\\?\\C:\\Fin \\06-05", true},  // in a blank; the first only
        {{"\\\\serveur\\partage\\Clients."},
         "\\\\serveur\\partage\\Clients",
         "\\\\?\\UNC\\serveur\\partage\\Clients\\06-05",
         true},  // a network folder
        {{"\\\\serveur\\partage."}, "\\\\serveur\\partage", "\\\\?\\UNC\\serveur\\partage\\06-05", true},
        {{"C:\\iso\\"}, "C:\\iso", "\\\\?\\C:\\iso\\06-05", true},
        {{"C:/iso/."}, "C:\\iso", "\\\\?\\C:\\iso\\06-05", true},
        {{"\\\\?\\C:\\iso."}, "C:\\iso", "\\\\?\\C:\\iso\\06-05", true},  // the long form, shown ordinary
        {{"\\\\.\\C:\\work\\Clients A"},
         "C:\\work\\Clients A",
         "\\\\?\\C:\\work\\Clients A\\06-05",
         true},  // the device form
        {{"\\\\.\\UNC\\serveur\\partage\\d."},
         "\\\\serveur\\partage\\d",
         "\\\\?\\UNC\\serveur\\partage\\d\\06-05",
         true},
        {{"\\\\?\\UNC\\serveur\\partage\\d."},
         "\\\\serveur\\partage\\d",
         "\\\\?\\UNC\\serveur\\partage\\d\\06-05",
         true},
        {{"Fin."}, "C:\\travail\\Fin.", "\\\\?\\C:\\travail\\Fin.\\06-05", true},  // relative, as typed
        {{"..\\iso"}, "C:\\iso", "\\\\?\\C:\\iso\\06-05", true},
        {{".\\sous\\..\\Fin."}, "C:\\travail\\Fin.", "\\\\?\\C:\\travail\\Fin.\\06-05", true},
        {{"\\iso"}, "C:\\iso", "\\\\?\\C:\\iso\\06-05", true},
        {{"D:iso"}, "D:\\iso", "\\\\?\\D:\\iso\\06-05", true},
        {{"C:\\..\\.."}, "C:\\", "\\\\?\\C:\\06-05", true},  // never above the root
        {{}, "C:\\travail", "\\\\?\\C:\\travail\\06-05", true},
        {{""}, "C:\\travail", "\\\\?\\C:\\travail\\06-05", true},
        {{"C:\\absent."}, "C:\\absent", "\\\\?\\C:\\absent\\06-05", false},  // gone since the menu opened
        {{"C:\\fichier.txt."}, "C:\\fichier.txt", "\\\\?\\C:\\fichier.txt\\06-05", false},  // a file
        {{"-U"}, "C:\\travail\\-U", "\\\\?\\C:\\travail\\-U\\06-05", false},
        {{"C:\\" + longName + "\\" + longName + "."},
         "C:\\" + longName + "\\" + longName,
         "\\\\?\\C:\\" + longName + "\\" + longName + "\\06-05",
         true},  // deeper than 260 characters
    };
    for (const auto& c : cases) {
        const std::string what = c.arguments.empty() ? "(none)" : c.arguments.front().substr(0, 40);
        // A new fake for each case, because the recorded requests and announcements are compared
        // as whole lists and would otherwise include those of earlier cases.
        test::FakeFileSystem files;
        files.workingDirectory = "C:\\travail";
        files.folders = {"C:\\work\\Clients A"};
        files.files["C:\\fichier.txt"] = "x";
        // Parents not listed here count as present in the fake, which is why "C:\iso" needs no
        // setup.
        files.absentFolders = {"C:\\absent", "C:\\travail\\-U"};
        // No argument and an empty argument are passed as different values, yet both must lead to
        // the working directory.
        const std::string folder = CurrentFolderFor(
            c.arguments.empty() ? std::nullopt : std::optional<std::string>(c.arguments.front()), files);
        EXPECT_EQ(folder, c.folder) << what;
        EXPECT_EQ(CreateFolderIn(files, folder, "06-05"), c.created) << what;
        // Holds for the failing cases too: a missing parent or a file in its place is found out by
        // the request itself, not by a check made before it.
        EXPECT_EQ(files.createCalls, std::vector<std::string>{c.handed}) << what;
        EXPECT_EQ(files.announced,
                  c.created ? std::vector<std::string>{PathInFolder(c.folder, "06-05")} : std::vector<std::string>{})
            << what << ": the explorer told of the folder made, in its ordinary form";
    }
}

// A device or a volume by its name is no folder the program makes anything in: shown as given (less
// the dot the menu's command puts after it), never read as relative to the working directory, and
// OK fails.
TEST(CurrentFolder, ASystemFormThatNamesNoDriveAndNoShareIsRefused) {
    // A single final dot is removed and the prefix stays as given, unlike the drive and share
    // forms, which are shown without it. The last entry names a server but no share, so it has no
    // root to create anything under.
    const std::pair<std::string, std::string> cases[] = {
        {"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume2\\Clients.", "\\\\?\\GLOBALROOT\\Device\\HarddiskVolume2\\Clients"},
        {"\\\\.\\GLOBALROOT\\Device\\HarddiskVolume2", "\\\\.\\GLOBALROOT\\Device\\HarddiskVolume2"},
        {"\\\\.\\PhysicalDrive0", "\\\\.\\PhysicalDrive0"},
        {"\\\\?\\Volume{0a1b2c3d-0000-0000-0000-100000000000}\\Clients.",
         "\\\\?\\Volume{0a1b2c3d-0000-0000-0000-100000000000}\\Clients"},
        {"\\\\?\\UNC\\serveur", "\\\\?\\UNC\\serveur"},
    };
    for (const auto& [argument, shown] : cases) {
        test::FakeFileSystem files;
        files.workingDirectory = "C:\\travail";
        const std::string folder = CurrentFolderFor({argument}, files);
        EXPECT_EQ(folder, shown);
        EXPECT_FALSE(CreateFolderIn(files, folder, "06-05")) << argument;
        // Here the refusal must come before any request, whereas an absent folder fails only once
        // the request is made.
        EXPECT_TRUE(files.createCalls.empty()) << argument << ": nothing handed to the system";
        EXPECT_TRUE(files.folders.empty()) << argument;
    }
}

TEST(CurrentFolder, TheSystemFormOfEachKindOfPath) {
    EXPECT_EQ(SystemPath("C:\\Fin."), "\\\\?\\C:\\Fin.");
    EXPECT_EQ(SystemPath("\\\\serveur\\partage\\a"), "\\\\?\\UNC\\serveur\\partage\\a");
    // A path already in the long form is returned unchanged, so the prefix is never doubled.
    EXPECT_EQ(SystemPath("\\\\?\\C:\\a"), "\\\\?\\C:\\a");
    EXPECT_EQ(SystemPath("06-05"), "06-05") << "a relative name as it is";
    // Without that form Windows would trim the name, and refuse the length.
    test::FakeFileSystem files;
    EXPECT_TRUE(files.CreateOneDirectory("C:\\Fin."));
    EXPECT_TRUE(files.HasFolder("C:\\Fin")) << "what the fake, like Windows, does with the plain form";
    // The path has 253 characters, under the usual 260 but over the 248 that Windows allows for a
    // directory in the plain form.
    EXPECT_FALSE(files.CreateOneDirectory("C:\\" + std::string(250, 'x')));
}

TEST(FolderCreation, TheCharactersWindowsForbidsAreRefused) {
    // The literal with \x1f is split because a following b would be read as another hex digit. The
    // last entry gives its length explicitly, since a string built from the bare literal would
    // stop at the zero byte and hold just "a".
    const std::string forbidden[] = {"a:b",
                                     ":",
                                     "a*b",
                                     "a?b",
                                     "a\"b",
                                     "a<b",
                                     "a>b",
                                     "a|b",
                                     "a/b",
                                     "a\\b",
                                     "a\x01",
                                     "a\x1f"
                                     "b",
                                     std::string("a\0b", 3)};
    for (const std::string& text : forbidden) {
        test::FakeFileSystem files;
        EXPECT_TRUE(HasForbiddenCharacter(text)) << text;
        EXPECT_FALSE(CreateFolderIn(files, "C:\\travail", "06-05 " + text)) << text;
        EXPECT_TRUE(files.createCalls.empty()) << text;
    }
    // Accented, Greek, Japanese and emoji text consists of UTF-8 bytes above 0x7F. Where char is
    // signed these are negative, so a plain signed "below 0x20" test for control characters would
    // wrongly refuse them.
    for (const std::string text : {"a&b", "réunion", ".fin", "a;b=c,d'e", "Ελληνικά 日本語 😀"})
        EXPECT_FALSE(HasForbiddenCharacter(text)) << text;
}

}  // namespace
}  // namespace zv
