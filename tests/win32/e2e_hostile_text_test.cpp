// Hostile texts typed as the folder name's text, through the real program and the real disk: each
// OK creates at most one folder, inside the working folder, or shows the failure message; nothing
// else changes.
#include "contract/hostile_names.h"
#include "e2e_support.h"
#include "platform/win32/wide.h"
#include "ui/control_ids.h"

namespace zv::e2e {
namespace {

using contract::Outcome;

class HostileTextTest : public EndToEnd {};

// What the text box holds goes to the folder's name unit for unit, a lone surrogate too (NTFS takes
// such names; Wine's Unix file system cannot keep one and refuses the name, so the test reads in
// Wine's trace what the program handed CreateDirectoryW). The box takes any length.
TEST_F(HostileTextTest, TheTextGoesToTheNameUnitForUnitAndTheBoxTakesAnyLength) {
    Install();
    const std::wstring text = {L'a', wchar_t(0xD800), L'b'};
    Program program(work_.Path(), L"", Token::Full, {L"WINEDEBUG=trace+file"});
    HWND main = program.WaitMainWindow();
    ASSERT_TRUE(main);
    HWND edit = Control(main, IdOf(MainControl::Edit2));
    EXPECT_GT(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFF0000) << "no limit of 32,767";
    program.Toggle(main, IdOf(MainControl::CheckBox2));
    program.Type(edit, text);
    const std::wstring name = Now().monthDay + L" " + text;
    ASSERT_EQ(ControlText(main, IdOf(MainControl::Label2)), name) << "shown as typed";
    Click(main, IdOf(MainControl::OK));
    if (HWND refused = program.WaitMessageBox(L"ZelVanor", 5000)) {  // Wine's file system, not Windows'
        PressButton(refused, ids::MessageOk);
        Click(main, IdOf(MainControl::Cancel));
    }
    EXPECT_EQ(program.WaitExit(), 0);
    const std::string traces = WineTraces();
    ASSERT_NE(traces.find("trace:file:"), std::string::npos) << "Wine traced the program";
    EXPECT_NE(traces.find("CreateDirectoryW L\"" + AsWineTraces(L"\\\\?\\" + work_.Path() + L"\\" + name) + "\""),
              std::string::npos)
        << "the name as typed, its lone surrogate included";
}

TEST_F(HostileTextTest, EachOkCreatesAtMostOneFolderInsideOrShowsTheFailure) {
    Install();
    const std::wstring base = Now().monthDay;
    WriteAll(work_.Path() + L"\\" + base + L" " + Wide(contract::kExistingFile), "contenu");
    CreateDirectoryW((work_.Path() + L"\\" + base + L" " + Wide(contract::kExistingFolder)).c_str(), nullptr);
    const std::vector<std::wstring> kept = Entries(work_.Path());
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);

    std::unique_ptr<Program> program;
    HWND main = nullptr;
    for (const contract::HostileName& name : contract::HostileNames()) {
        SCOPED_TRACE(name.text);
        const std::wstring text = Wide(name.text);
        if (!program || !program->Running()) {
            program = std::make_unique<Program>(work_.Path());
            main = program->WaitMainWindow();
            ASSERT_TRUE(main);
            program->Toggle(main, IdOf(MainControl::CheckBox2));
        }
        SetWindowTextW(Control(main, IdOf(MainControl::Edit2)), text.c_str());
        program->Settle();
        ASSERT_EQ(ControlText(main, IdOf(MainControl::Label2)), base + L" " + text);
        const auto parentBefore = Entries(work_.Parent());
        const auto tempBefore = Entries(temp);
        const auto before = Entries(work_.Path());

        Click(main, IdOf(MainControl::OK));
        HWND box = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            box = program->WaitMessageBox(L"ZelVanor", 50);
            return box || !program->Running();
        }));
        EXPECT_EQ(Entries(work_.Parent()), parentBefore);
        EXPECT_EQ(Entries(temp), tempBefore);
        if (box) {
            EXPECT_EQ(ControlText(box, ids::MessageText)
                          .rfind(L"Impossible de créer le dossier " + base + L" " + text + L"\r\n\r\ndans le dossier " +
                                     work_.Path(),
                                 0),
                      0u);
            EXPECT_NE(name.outcome, Outcome::Created);
            PressButton(box, ids::MessageOk);
            ASSERT_TRUE(program->WindowGone(box));
            program->Settle();
            EXPECT_TRUE(IsWindowVisible(main)) << "the window stays open";
        } else {
            EXPECT_EQ(program->WaitExit(), 0);
            EXPECT_NE(name.outcome, Outcome::Refused);
        }
        ExpectAtMostOneFolderInside(work_.Path(), before, !box,
                                    name.outcome == Outcome::Created ? base + L" " + Wide(name.appears) : L"");
        EXPECT_EQ(ReadAll(work_.Path() + L"\\" + base + L" " + Wide(contract::kExistingFile)), "contenu");
    }
    if (program && program->Running()) {
        CloseFromTitleBar(main);
        EXPECT_EQ(program->WaitExit(), 0);
    }
    EXPECT_EQ(Entries(work_.Path()), kept);
}

}  // namespace
}  // namespace zv::e2e
