/*
 * Keeps a main window in memory for tests: the constructor fills the controls map from the
 * constant kMainWindow table, and the setters change that map for later reads. A label's width
 * follows its text through TextWidthOf, while another control keeps the width it was described
 * with.
 */
#include "fake_views.h"

#include "platform/utf16.h"

namespace zv::test {

FakeMainWindow::FakeMainWindow() {
    for (const auto& d : kMainWindow.controls) {
        Control& c = controls[d.control];
        c.left = kMainWindow.Left(d.control);
        c.caption = d.caption.Get();
        c.visible = d.visible;
        c.isLabel = d.kind == ControlKind::Label;
        c.width = c.isLabel ? TextWidthOf(c.caption) : d.width;
    }
}

std::string FakeMainWindow::Caption(MainControl control) const { return controls.at(control).caption; }

void FakeMainWindow::SetCaption(MainControl control, const std::string& text) {
    Control& c = controls[control];
    c.caption = text;
    if (c.isLabel) c.width = TextWidthOf(text);
    if (control == MainControl::Label2) label2History.push_back(text);
    ++captionWrites[control];
}

void FakeMainWindow::SetLeft(MainControl control, int left) { controls[control].left = left; }

int FakeMainWindow::TextWidth(LabelControl, const std::string& text) const { return TextWidthOf(text); }

// A width planted in textWidths wins; otherwise each code point counts 6, so "été" is 18 wide
// though it takes five bytes in UTF-8.
int FakeMainWindow::TextWidthOf(const std::string& text) const {
    auto it = textWidths.find(text);
    if (it != textWidths.end()) return it->second;
    return 6 * static_cast<int>(CodePointCount(text));
}

void FakeMainWindow::SetChecked(CheckableControl checkable, bool checked) {
    const MainControl control = checkable.control;
    controls[control].checked = checked;
    // Unchecking a button leaves its partner alone, so both can be off.
    if (checked && control == MainControl::RadioButtonAnnee) controls[MainControl::RadioButtonNormal].checked = false;
    if (checked && control == MainControl::RadioButtonNormal) controls[MainControl::RadioButtonAnnee].checked = false;
}

}  // namespace zv::test
