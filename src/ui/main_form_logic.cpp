/*
 * Keeps the proposed folder name, the window's captions and its width in step with the user's
 * choices, and creates the folder on OK. FormCreate has to come first, since it fills state_ with
 * the stamps, the folder and the button width that the other handlers read. A year or hour change
 * rebuilds state_.baseName, CheckBox2Click joins the typed text to it, and WidenForName then makes
 * room for the result. OKClick derives the folder's name from the same base and text.
 */
#include "ui/main_form_logic.h"

#include <algorithm>

#include "naming/command_line.h"
#include "naming/current_folder.h"
#include "naming/folder_creation.h"
#include "naming/proposal.h"
#include "ui/layout.h"

namespace zv {

MainFormLogic::MainFormLogic(MainWindowView& view, Services services) : view_(view), services_(services) {}

void MainFormLogic::FormCreate(const std::vector<std::string>& arguments) {
    // Measured before either path reaches LayOutWindow, because PlaceButtons works from this
    // stored width.
    state_.buttonPairWidth = layout::ButtonPairWidth(view_.Width(MainControl::Cancel), view_.Width(MainControl::OK));

    removalMode_ = IsRemovalMode(arguments);
    // Removal ends here with the layout alone: stamps, folder and base name stay empty.
    if (removalMode_) {
        services_.flows.CommandLineRemoval();
        LayOutWindow();
        return;
    }

    const InstallationCheck check = services_.flows.CheckInstallation();
    state_.installedExePath = check.installedExePath;
    state_.withYear = check.withYear;
    state_.registered = check.registered;
    if (!state_.registered) {
        view_.SetVisible(MainControl::Button2, true);
        if (services_.flows.AsksForElevation()) view_.SetShield(MainControl::Button2);
    }

    // The stamps must be taken before SelectYearChoice, whose handler builds the proposal from
    // them.
    state_.stamps = TakeStamps(services_.clock.Now());
    view_.SetCaption(MainControl::RadioButtonNormal, StripYear(state_.stamps.monthDay, state_.stamps.year));
    view_.SetCaption(MainControl::RadioButtonAnnee, AddYear(state_.stamps.monthDay, state_.stamps.year));
    SelectYearChoice(state_.withYear);
    view_.SetCaption(MainControl::Label2, FirstProposal(state_.stamps, state_.withYear));

    state_.currentFolder = CurrentFolderFor(arguments, services_.files);
    view_.SetCaption(MainControl::Label4, state_.currentFolder);
    view_.SetTooltip(MainControl::Label4, state_.currentFolder);
    view_.SetCaption(MainControl::LabelNomDuDossier, view_.Caption(MainControl::Label2));
    state_.timeStamp = TimeStamp(state_.stamps);
    // Read again because FirstProposal has replaced the caption from which the year handler took
    // its base name.
    state_.baseName = view_.Caption(MainControl::Label2);
    view_.SetLeft(MainControl::Button2, layout::kCompletionButtonLeft);
    // Comes last because the width depends on Label4's caption, set above.
    LayOutWindow();
}

void MainFormLogic::SelectYearChoice(bool withYear) {
    if (withYear)
        view_.SetChecked(MainControl::RadioButtonAnnee, true);
    else
        view_.SetChecked(MainControl::RadioButtonNormal, true);
    // Called directly so that the rule runs even if setting the button raises no event; if it does
    // raise one, the second call finds the choice unchanged and returns.
    YearChoiceClicked();
}

void MainFormLogic::YearChoiceClicked() {
    const bool selected = view_.IsChecked(MainControl::RadioButtonAnnee);
    if (!selected && !view_.IsChecked(MainControl::RadioButtonNormal)) return;
    // yearSelected_ starts empty, and an empty optional equals neither true nor false. So a first
    // choice of "no year" still runs the rule, while a second click on the same button does
    // nothing.
    if (yearSelected_ == selected) return;
    yearSelected_ = selected;
    RadioButtonAnneeClick();
}

void MainFormLogic::RadioButtonAnneeClick() {
    const Proposal proposal = ProposalFor(state_.stamps, state_.timeStamp, view_.IsChecked(MainControl::RadioButtonAnnee),
                                          view_.IsChecked(MainControl::CheckBoxHeure));
    view_.SetCaption(MainControl::Label2, proposal.label2);
    view_.SetCaption(MainControl::RadioButtonAnnee, proposal.anneeCaption);
    view_.SetCaption(MainControl::RadioButtonNormal, proposal.normalCaption);
    // Saved while Label2 still holds the name without the text; after CheckBox2Click the caption
    // may include it, and a base taken then would gain the text twice.
    state_.baseName = view_.Caption(MainControl::Label2);
    CheckBox2Click();
}

// Goes past the check in YearChoiceClicked, which would stop the update because the year choice is
// the same.
void MainFormLogic::CheckBoxHeureClick() { RadioButtonAnneeClick(); }

// Starts from baseName rather than from Label2, so repeated calls while the user types replace the
// text instead of piling it up.
void MainFormLogic::CheckBox2Click() {
    view_.SetCaption(MainControl::Label2, ProposalWithText(state_.baseName, view_.IsChecked(MainControl::CheckBox2),
                                                           view_.Caption(MainControl::Edit2)));
    view_.SetCaption(MainControl::LabelNomDuDossier, view_.Caption(MainControl::Label2));
    WidenForName();
}

// The year preference is stored before the folder is attempted, so it is kept even if creation
// fails. A failure shows the message and leaves the window open for another try.
void MainFormLogic::OKClick() {
    if (view_.IsChecked(MainControl::RadioButtonAnnee))
        services_.store.SaveYearPreference();
    else
        services_.store.ClearYearPreference();

    const std::string folderName =
        FolderName(state_.baseName, view_.IsChecked(MainControl::CheckBox2), view_.Caption(MainControl::Edit2));
    if (!CreateFolderIn(services_.files, state_.currentFolder, folderName)) {
        services_.dialogs.Show(MessageKind::Plain,
                               FolderCreationFailureMessage(view_.Caption(MainControl::Label2), state_.currentFolder));
        return;
    }
    view_.Close();
}

void MainFormLogic::Button2Click() {
    // Hiding is handed over as a callback, so the button stays visible until the flow calls it.
    services_.flows.CompleteRegistration([this] { view_.SetVisible(MainControl::Button2, false); });
}

void MainFormLogic::CancelClick() { view_.Close(); }

void MainFormLogic::ButtonAboutClick() { view_.ShowAboutModeless(); }

void MainFormLogic::FormKeyDown(int key, Modifiers modifiers) {
    if (modifiers.shift && key == kKeyComma) view_.ShowAboutModal();
    if (key == kKeyEscape) view_.Close();
    if (key == kKeyEnter) OKClick();
}

void MainFormLogic::PlaceButtons(int outerWidth) {
    const layout::ButtonLefts lefts = layout::PlaceButtons(outerWidth, state_.buttonPairWidth, view_.Width(MainControl::OK),
                                                           view_.Width(MainControl::ButtonAbout));
    view_.SetLeft(MainControl::Cancel, lefts.cancel);
    view_.SetLeft(MainControl::OK, lefts.ok);
    view_.SetLeft(MainControl::ButtonAbout, lefts.about);
}

void MainFormLogic::LayOutWindow() {
    view_.SetWidth(MainControl::Label4, view_.TextWidth(MainControl::Label4, view_.Caption(MainControl::Label4)));
    // The minimum raises the screen's limit, not the start width. If the minimum were 400, a start
    // width of 900 on a screen allowing 300 would give 400, and a start width of 350 would stay
    // 350.
    const int width = std::min(layout::StartWidth(view_.Left(MainControl::Label4), view_.Width(MainControl::Label4)),
                               std::max(view_.MaxOuterWidth(), layout::kMinimumOuterWidth));
    view_.SetOuterWidth(width);
    PlaceButtons(width);
    view_.SetLeft(MainControl::GroupBox2, layout::CentredLeft(width, view_.Width(MainControl::GroupBox2)));
    view_.SetLeft(MainControl::LabelZelVanor,
                  layout::CentredLeft(width, view_.TextWidth(MainControl::LabelZelVanor,
                                                             view_.Caption(MainControl::LabelZelVanor))));
}

// Only ever widens: a shorter name leaves the window as it is. With 500 needed, 450 allowed and
// 420 present, the window becomes 450, and the buttons and group box are placed again for that
// width.
void MainFormLogic::WidenForName() {
    const int need = layout::NameWidthNeeded(view_.Left(MainControl::Label2), view_.Width(MainControl::LabelNomDuDossier));
    // Never wider than the screen: "?", the close box and the text box stay in view.
    const int width = std::min(need, view_.MaxOuterWidth());
    if (width <= view_.OuterWidth()) return;
    view_.SetOuterWidth(width);
    PlaceButtons(width);
    view_.SetLeft(MainControl::GroupBox2, layout::CentredLeft(width, view_.Width(MainControl::GroupBox2)));
}

}  // namespace zv
