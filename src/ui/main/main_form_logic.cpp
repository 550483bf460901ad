/*
 * Keeps the user's options in one value and derives the proposal, the captions and the window's
 * width from it again after each change. FormCreate has to run first, because it takes the stamps,
 * the folder and the button widths that the handlers read later. An option's handler stores its
 * value and calls RenderProposal, which writes through Show and then lets WidenForName grow the
 * window. OKClick builds the folder's name from the same stored parts as the label. Raise leads
 * the window's events to these handlers.
 */
#include "ui/main/main_form_logic.h"

#include <algorithm>

#include "naming/current_folder.h"
#include "naming/folder_creation.h"
#include "naming/proposal.h"
#include "ui/main/layout.h"

namespace zv {

MainFormLogic::MainFormLogic(MainWindowView& view, Services services) : view_(view), services_(services) {}

void MainFormLogic::FormCreate(const StartState& start) {
    const InstallationCheck& check = start.check;
    // Measured before anything is rendered: RenderProposal can widen the window, and PlaceButtons
    // then needs this sum. With both buttons 75 wide it is 75 + 75 + 16 = 166.
    state_.buttonPairWidth = layout::ButtonPairWidth(view_.Width(MainControl::Cancel), view_.Width(MainControl::OK));

    state_.withYear = check.withYear;
    state_.yearLocked = check.yearLocked;
    state_.yearPolicy = check.yearPolicy;
    state_.registered = check.registered;
    if (!state_.registered && check.mayComplete) {
        view_.SetVisible(MainControl::Button2, true);
        if (services_.flows.AsksForElevation()) view_.SetShield(MainControl::Button2);
    }

    // One reading of the clock; the hour and minute are ready before any option can want them.
    state_.stamps = TakeStamps(services_.clock.Now());
    state_.timeStamp = TimeStamp(state_.stamps);
    // SetChecked raises no event, so the choice is stored here by hand and the single
    // RenderProposal below shows both options at once.
    choice_.withYear = state_.withYear;
    if (choice_.withYear)
        view_.SetChecked(MainControl::RadioButtonAnnee, true);
    else
        view_.SetChecked(MainControl::RadioButtonNormal, true);
    if (state_.yearLocked)
        for (MainControl choice : {MainControl::RadioButtonNormal, MainControl::RadioButtonAnnee}) {
            view_.SetEnabled(choice, false);
            view_.SetTooltip(choice, Text().YearSetByTheAdministrator);
        }
    choice_.withHour = check.withHour;
    if (choice_.withHour) view_.SetChecked(MainControl::CheckBoxHeure, true);
    RenderProposal();

    // Show must put the folder in shown_ before LayOutWindow, which measures the path from there.
    state_.currentFolder = CurrentFolderFor(start.clickedFolder, services_.files);
    Show(MainControl::Label4, state_.currentFolder);
    view_.SetTooltip(MainControl::Label4, state_.currentFolder);
    // The description places this button at -377, left of the client area; this brings it to 7.
    view_.SetLeft(MainControl::Button2, layout::kCompletionButtonLeft);
    LayOutWindow();
}

void MainFormLogic::RadioButtonAnneeClick(bool withYear) {
    // A click on the button already selected changes nothing, so nothing is derived again.
    if (choice_.withYear == withYear) return;
    choice_.withYear = withYear;
    RenderProposal();
}

void MainFormLogic::CheckBoxHeureClick(bool ticked) {
    choice_.withHour = ticked;
    RenderProposal();
}

void MainFormLogic::CheckBox2Click(bool ticked) {
    choice_.withText = ticked;
    RenderProposal();
}

void MainFormLogic::Edit2Change(const std::string& text) {
    choice_.text = text;
    RenderProposal();
}

void MainFormLogic::RenderProposal() {
    const Proposal proposal = ProposalFor(state_.stamps, state_.timeStamp, choice_.withYear, choice_.withHour);
    // Kept without the user's text. The label and OKClick each add the text to this base, so it is
    // never added twice.
    state_.baseName = proposal.label2;
    Show(MainControl::Label2, ProposalWithText(state_.baseName, choice_.withText, choice_.text));
    Show(MainControl::RadioButtonAnnee, proposal.anneeCaption);
    Show(MainControl::RadioButtonNormal, proposal.normalCaption);
    // Last, because it measures the label's text that Show has just recorded.
    WidenForName();
}

void MainFormLogic::Show(MainControl control, const std::string& text) {
    // A control with no entry is written even when its text is empty. After that shown_ stands for
    // what the window displays, so these captions must be changed through Show alone.
    const auto shown = shown_.find(control);
    if (shown != shown_.end() && shown->second == text) return;
    shown_[control] = text;
    view_.SetCaption(control, text);
}

// The preference is stored before the folder is tried, so it stays even when the creation fails.
void MainFormLogic::OKClick() {
    // The user's own choice, unless IT set it. Against IT's start value only what differs from it
    // is the user's ("0" for no year where it gives the year); the same choice leaves nothing.
    if (!state_.yearLocked) {
        // An empty policy equals neither true nor false, so without one the later branches decide:
        // year saves, no year clears. With policy true, choosing no year reaches
        // SaveNoYearPreference; with policy false, choosing the year saves it. The last test asks
        // only whether a policy exists, which suffices because an equal one was caught here.
        if (state_.yearPolicy == choice_.withYear)
            services_.store.ClearYearPreference();
        else if (choice_.withYear)
            services_.store.SaveYearPreference();
        else if (state_.yearPolicy)
            services_.store.SaveNoYearPreference();
        else
            services_.store.ClearYearPreference();
    }

    const std::string folderName = FolderName(state_.baseName, choice_.withText, choice_.text);
    if (!CreateFolderIn(services_.files, state_.currentFolder, folderName)) {
        services_.dialogs.Show(MessageKind::Plain,
                               FolderCreationFailureMessage(shown_[MainControl::Label2], state_.currentFolder));
        // The window stays open with the choice intact, so the user can change the name and press
        // OK again.
        return;
    }
    view_.Close();
}

void MainFormLogic::Button2Click() {
    // The callback captures this object, which must live as long as the callback can be called.
    services_.flows.CompleteRegistration([this] { view_.SetVisible(MainControl::Button2, false); });
}

void MainFormLogic::CancelClick() { view_.Close(); }

void MainFormLogic::ButtonAboutClick() { view_.ShowAboutModeless(); }

void MainFormLogic::FormKeyDown(int key, Modifiers modifiers) {
    // The comma key counts only with Shift. Enter takes the same path as the OK button, including
    // the message on failure.
    if (modifiers.shift && key == kKeyComma) view_.ShowAboutModal();
    if (key == kKeyEscape) view_.Close();
    if (key == kKeyEnter) OKClick();
}

// Only the value that belongs to the event is read from args: checked for the boxes, text for the
// edit. Both radio buttons raise the same event, so the sender tells year from no year.
void MainFormLogic::Raise(MainEvent event, const MainEventArgs& args) {
    switch (event) {
        case MainEvent::None: return;
        case MainEvent::OKClick: return OKClick();
        case MainEvent::CancelClick: return CancelClick();
        case MainEvent::Button2Click: return Button2Click();
        case MainEvent::ButtonAboutClick: return ButtonAboutClick();
        case MainEvent::CheckBox2Click: return CheckBox2Click(args.checked);
        case MainEvent::CheckBoxHeureClick: return CheckBoxHeureClick(args.checked);
        case MainEvent::Edit2Change: return Edit2Change(args.text);
        case MainEvent::RadioButtonAnneeClick:
            // The clicked choice is the selected one; a click that leaves it clear chooses nothing.
            if (args.checked) RadioButtonAnneeClick(args.sender == MainControl::RadioButtonAnnee);
            return;
    }
}

void MainFormLogic::PlaceButtons(int outerWidth) {
    // With an outer width of 402, a pair of 166 and an about button of 19, Cancel stands at 201 -
    // 83 = 118, OK at 118 + 166 - 75 = 209 and the about button at 402 - 19 - 6 = 377.
    const layout::ButtonLefts lefts = layout::PlaceButtons(
        outerWidth, state_.buttonPairWidth, view_.Width(MainControl::OK), view_.Width(MainControl::ButtonAbout));
    view_.SetLeft(MainControl::Cancel, lefts.cancel);
    view_.SetLeft(MainControl::OK, lefts.ok);
    view_.SetLeft(MainControl::ButtonAbout, lefts.about);
}

// The window's width and what stands where it says: the buttons and the text's group box.
void MainFormLogic::ApplyWidth(int outerWidth) {
    // The rules count the frame but the view does not: 402 outside becomes 396 of client area.
    view_.SetClientWidth(layout::ClientWidthOf(outerWidth));
    PlaceButtons(outerWidth);
    view_.SetLeft(MainControl::GroupBox2, layout::CentredLeft(outerWidth, view_.Width(MainControl::GroupBox2)));
}

void MainFormLogic::LayOutWindow() {
    // The label's width is set first because StartWidth reads it back from the view.
    view_.SetWidth(MainControl::Label4, view_.TextWidth(MainControl::Label4, shown_[MainControl::Label4]));
    // A path of 300 at left 112 asks for 112 + 300 + 22 = 434; one of 200 gives 334, raised to
    // 402. The screen's limit is itself held at 402 or more, so a narrow screen cannot push the
    // window below its minimum.
    const int width = std::min(layout::StartWidth(view_.Left(MainControl::Label4), view_.Width(MainControl::Label4)),
                               std::max(layout::OuterWidthOf(view_.MaxClientWidth()), layout::kMinimumOuterWidth));
    ApplyWidth(width);
    // The description gives this label no width, so its text is measured. ApplyWidth does not move
    // it.
    view_.SetLeft(
        MainControl::LabelZelVanor,
        layout::CentredLeft(width, view_.TextWidth(MainControl::LabelZelVanor,
                                                   kMainWindow.Of(MainControl::LabelZelVanor).caption.Get())));
}

// The name measured in the proposal's own font, as the label will show it.
void MainFormLogic::WidenForName() {
    // A name 250 wide at left 160 needs 160 + 250 + 8 = 418, so a window of 402 grows to 418.
    const int need = layout::NameWidthNeeded(view_.Left(MainControl::Label2),
                                             view_.TextWidth(MainControl::Label2, shown_[MainControl::Label2]));
    // Never wider than the screen: "?", the close box and the text box stay in view.
    const int width = std::min(need, layout::OuterWidthOf(view_.MaxClientWidth()));
    // The window only grows here: a shorter name keeps the width already reached, so the controls
    // do not jump back while the user types.
    if (width <= layout::OuterWidthOf(view_.ClientWidth())) return;
    ApplyWidth(width);
}

}  // namespace zv
