#include <gtest/gtest.h>

#include "fakes.h"
#include "naming/command_line.h"
#include "naming/current_folder.h"
#include "naming/folder_creation.h"
#include "naming/proposal.h"
#include "naming/stamps.h"

namespace zv {
namespace {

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
    const Stamps midnight = TakeStamps({2024, 6, 5, 0, 5});
    EXPECT_EQ(ProposalFor(midnight, TimeStamp(midnight), false, true).label2, "06-05-00-05");
}

TEST(Proposal, FirstProposalFollowsTheSavedPreference) {
    const Stamps s = TakeStamps({2024, 6, 5, 9, 7});
    EXPECT_EQ(FirstProposal(s, true), "2024-06-05");
    EXPECT_EQ(FirstProposal(s, false), "06-05");
}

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

TEST(CommandLine, OnlyAnExactFirstArgumentSelectsRemoval) {
    struct Case {
        std::vector<std::string> args;
        bool removal;
    } cases[] = {
        {{}, false},         {{"-u"}, true},         {{"-U"}, false},      {{"/u"}, false},
        {{"-uu"}, false},    {{"-u "}, false},       {{"x", "-u"}, false}, {{"-u", "other", "args"}, true},
        {{""}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsRemovalMode(c.args), c.removal);
}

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
    EXPECT_EQ(FolderCreationFailureMessage("06-05 ", "D:\\"),
              "Impossible de créer le dossier 06-05 \r\n\r\ndans le dossier D:\\\r\n\r\nVérifiez-moi tout ça...");
}

TEST(FolderCreation, NamesTheSystemWouldPlaceOrChangeNeverReachIt) {
    test::FakeFileSystem files;
    for (const std::string name : {"06-05 ..\\x", "06-05 a/b", "06-05 \\", "06-05 /", "06-05 ..", "06-05 fin. . ",
                                   "06-05 fin ", "06-05 fin."}) {
        EXPECT_FALSE(CreateFolderIn(files, "C:\\travail", name)) << name;
    }
    EXPECT_TRUE(files.createCalls.empty());
    EXPECT_TRUE(CreateFolderIn(files, "C:\\travail", "06-05 .fin"));
    EXPECT_TRUE(CreateFolderIn(files, "C:\\travail", " 06-05"));
    EXPECT_EQ(files.createCalls, (std::vector<std::string>{"C:\\travail\\06-05 .fin", "C:\\travail\\ 06-05"}));
}

TEST(FolderCreation, TheNameGoesInsideTheFolder) {
    EXPECT_EQ(PathInFolder("C:\\iso", "06-05"), "C:\\iso\\06-05");
    EXPECT_EQ(PathInFolder("C:\\", "06-05"), "C:\\06-05") << "a drive root has its separator";
    EXPECT_EQ(PathInFolder("\\\\serveur\\partage", "06-05"), "\\\\serveur\\partage\\06-05");
    EXPECT_EQ(PathInFolder("", "06-05"), "06-05") << "no folder: the working directory";
}

TEST(CurrentFolder, TheClickedFolderWinsOverTheWorkingDirectory) {
    test::FakeFileSystem files;
    files.workingDirectory = "C:\\";
    files.folders = {"C:\\iso", "C:\\mes dossiers", "D:\\"};
    files.files["C:\\fichier.txt"] = "x";
    struct Case {
        std::vector<std::string> arguments;
        std::string folder;
    } cases[] = {
        {{"C:\\iso."}, "C:\\iso"},  // the menu command's form
        {{"C:\\mes dossiers."}, "C:\\mes dossiers"},
        {{"D:\\."}, "D:\\"},  // a drive root keeps its separator
        {{"C:\\iso\\"}, "C:\\iso"},
        {{"C:\\iso", "D:\\."}, "C:\\iso"},  // only the first argument
        {{}, "C:\\"},
        {{"C:\\absent."}, "C:\\"},
        {{"C:\\fichier.txt"}, "C:\\"},  // a file is no folder
        {{"-U"}, "C:\\"},
        {{""}, "C:\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CurrentFolderFor(c.arguments, files), c.folder) << (c.arguments.empty() ? "" : c.arguments[0]);
    }
}

TEST(CurrentFolder, TrailingSeparatorsGoButADriveRootKeepsItsOwn) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\iso\\", "C:\\iso"}, {"C:\\iso\\\\", "C:\\iso"}, {"C:\\iso", "C:\\iso"},
        {"C:\\", "C:\\"},         {"C:/", "C:/"},               {"\\\\srv\\part\\", "\\\\srv\\part"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(WithoutTrailingSeparator(c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace zv
