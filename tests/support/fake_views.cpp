#include "fake_views.h"

#include "platform/utf16.h"

namespace zv::test {

FakeMainWindow::FakeMainWindow() {
    using C = MainControl;
    auto label = [](int left, std::string caption) {
        Control c;
        c.left = left;
        c.caption = std::move(caption);
        c.isLabel = true;
        return c;
    };
    controls[C::LabelZelVanor] = label(95, "ZelVanor");
    controls[C::Label1] = label(8, "Créer le dossier nommé");
    controls[C::Label2] = label(160, "Label2");
    controls[C::Labelin] = label(8, "Dans le dossier :");
    controls[C::Label4] = label(112, "");
    controls[C::LabelNomDuDossier] = label(24, "LabelNomDuDossier");
    controls[C::LabelNomDuDossier].visible = false;
    controls[C::Cancel] = {116, 75, "Annuler"};
    controls[C::OK] = {204, 75, "OK"};
    controls[C::Button2] = {-377, 394, "Cliquez ici pour terminer l'installation. "};
    controls[C::Button2].visible = false;
    controls[C::ButtonAbout] = {376, 19, "?"};
    controls[C::GroupBox2] = {16, 361, " Options "};
    controls[C::GroupBox3] = {8, 265, " Ajouter du texte au nom de dossier "};
    controls[C::Edit2] = {40, 217, ""};
    controls[C::CheckBox2] = {16, 22, ""};
    controls[C::CheckBoxHeure] = {272, 81, "Avec l'heure ?"};
    controls[C::RadioButtonNormal] = {8, 89, "RadioButtonNormal"};
    controls[C::RadioButtonAnnee] = {112, 105, "RadioButtonAnnee"};
    for (auto& [id, c] : controls)
        if (c.isLabel) c.width = TextWidth(id, c.caption);
}

std::string FakeMainWindow::Caption(MainControl control) const { return controls.at(control).caption; }

void FakeMainWindow::SetCaption(MainControl control, const std::string& text) {
    Control& c = controls[control];
    c.caption = text;
    if (c.isLabel) c.width = TextWidth(control, text);
    if (control == MainControl::Label2) label2History.push_back(text);
}

void FakeMainWindow::SetLeft(MainControl control, int left) { controls[control].left = left; }

int FakeMainWindow::TextWidth(MainControl, const std::string& text) const {
    auto it = textWidths.find(text);
    if (it != textWidths.end()) return it->second;
    return 6 * static_cast<int>(CodePointCount(text));
}

void FakeMainWindow::SetChecked(MainControl control, bool checked) {
    controls[control].checked = checked;
    if (checked && control == MainControl::RadioButtonAnnee) controls[MainControl::RadioButtonNormal].checked = false;
    if (checked && control == MainControl::RadioButtonNormal) controls[MainControl::RadioButtonAnnee].checked = false;
}

}  // namespace zv::test
