// Hostile texts typed as the folder name's text, through the real program and the real disk: each
// OK creates at most one folder, inside the working folder, or shows the failure message; nothing
// else changes.
#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

enum class Outcome { Refused, Created, Either };

struct HostileCase {
    std::wstring text;
    Outcome outcome;
    std::wstring appears;  // for Created: the entry that must appear (after the base name and a blank)
};

class HostileTextTest : public EndToEnd {};

TEST_F(HostileTextTest, EachOkCreatesAtMostOneFolderInsideOrShowsTheFailure) {
    Install();
    const std::wstring base = Now().monthDay;
    WriteAll(work_.Path() + L"\\" + base + L" fichier", "contenu");
    CreateDirectoryW((work_.Path() + L"\\" + base + L" dossier").c_str(), nullptr);
    const std::vector<std::wstring> kept = Entries(work_.Path());
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);

    const HostileCase cases[] = {
        {L"..\\..\\evade", Outcome::Refused, L""},
        {L"../evade", Outcome::Refused, L""},
        {L"a\\b", Outcome::Refused, L""},
        {L"\\\\?\\C:\\evade", Outcome::Refused, L""},
        {L"C:\\evade", Outcome::Refused, L""},
        {std::wstring(300, L'x'), Outcome::Refused, L""},
        {L"fichier", Outcome::Refused, L""},
        {L"dossier", Outcome::Refused, L""},
        {L"DOSSIER", Outcome::Refused, L""},
        {L"a:b", Outcome::Either, L""},
        {L":", Outcome::Either, L""},
        {L"a*b", Outcome::Either, L""},
        {L"a?b", Outcome::Either, L""},
        {L"a\"b", Outcome::Either, L""},
        {L"a<b>c", Outcome::Either, L""},
        {L"a|b", Outcome::Either, L""},
        {std::wstring(L"ctl\x01\x1f"), Outcome::Either, L""},
        {L"..", Outcome::Refused, L""},  // the system would drop the dots: the bare date
        {L"fin. . ", Outcome::Refused, L""},
        {L"fin ", Outcome::Refused, L""},
        {L"Ελληνικά 日本語 \U0001F600", Outcome::Created, L"Ελληνικά 日本語 \U0001F600"},
        {L"a&b", Outcome::Created, L"a&b"},
    };

    std::unique_ptr<Program> program;
    HWND main = nullptr;
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        if (!program || !program->Running()) {
            program = std::make_unique<Program>(work_.Path());
            main = program->WaitMainWindow();
            ASSERT_TRUE(main);
            program->Toggle(main, ids::CheckBox2);
        }
        SetWindowTextW(Control(main, ids::Edit2), c.text.c_str());
        program->Settle();
        ASSERT_EQ(ControlText(main, ids::Label2), base + L" " + c.text);
        const auto parentBefore = Entries(work_.Parent());
        const auto tempBefore = Entries(temp);
        const auto before = Entries(work_.Path());

        Click(main, ids::OK);
        HWND box = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            box = program->WaitMessageBox(L"ZelVanor", 50);
            return box || !program->Running();
        }));
        const auto after = Entries(work_.Path());
        EXPECT_EQ(Entries(work_.Parent()), parentBefore);
        EXPECT_EQ(Entries(temp), tempBefore);
        if (box) {
            EXPECT_EQ(ControlText(box, ids::MessageText).rfind(L"Impossible de créer le dossier " + base + L" " + c.text +
                                                                   L"\r\n\r\ndans le dossier " + work_.Path(),
                                                               0),
                      0u);
            EXPECT_EQ(after, before);
            EXPECT_NE(c.outcome, Outcome::Created);
            PressButton(box, ids::MessageOk);
            ASSERT_TRUE(program->WindowGone(box));
            program->Settle();
            EXPECT_TRUE(IsWindowVisible(main)) << "the window stays open";
        } else {
            EXPECT_EQ(program->WaitExit(), 0);
            EXPECT_NE(c.outcome, Outcome::Refused);
            std::vector<std::wstring> added;
            std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
            ASSERT_EQ(added.size(), 1u);
            EXPECT_EQ(after.size(), before.size() + 1);
            EXPECT_TRUE(IsFolder(work_.Path() + L"\\" + added[0]));
            if (c.outcome == Outcome::Created) {
                EXPECT_EQ(added[0], base + L" " + c.appears);
            }
            RemoveTree(work_.Path() + L"\\" + added[0]);
        }
        EXPECT_EQ(ReadAll(work_.Path() + L"\\" + base + L" fichier"), "contenu");
    }
    if (program && program->Running()) {
        CloseFromTitleBar(main);
        EXPECT_EQ(program->WaitExit(), 0);
    }
    EXPECT_EQ(Entries(work_.Path()), kept);
}

}  // namespace
}  // namespace zv::e2e
