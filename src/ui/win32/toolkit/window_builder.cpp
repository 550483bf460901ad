/*
 * Turns a control kind into an object of the matching class, runs its creation call and hands
 * ownership to the caller. CreateControls comes through here once for each row of a description.
 * Of the two flags, takesFocus matters to labels alone and firstOfGroup to radio buttons alone.
 */
#include "ui/win32/toolkit/window_builder.h"

namespace zv::win {

std::unique_ptr<Control> CreateControl(ControlKind kind, const ControlArgs& args, bool firstOfGroup, bool takesFocus) {
    switch (kind) {
        case ControlKind::Label: {
            auto label = std::make_unique<Label>();
            label->Create(args, takesFocus);
            return label;
        }
        case ControlKind::PushButton: {
            auto button = std::make_unique<PushButton>();
            button->Create(args);
            return button;
        }
        case ControlKind::CheckBox: {
            auto box = std::make_unique<CheckBox>();
            box->Create(args);
            return box;
        }
        case ControlKind::RadioButton: {
            auto radio = std::make_unique<RadioButton>();
            // CreateControls passes true when the row before was no radio button: for the rows
            // label, radio, radio, the two radios get true, then false.
            radio->Create(args, firstOfGroup);
            return radio;
        }
        case ControlKind::Edit: {
            auto edit = std::make_unique<Edit>();
            edit->Create(args);
            return edit;
        }
        case ControlKind::GroupBox: {
            auto group = std::make_unique<GroupBox>();
            group->Create(args);
            return group;
        }
        case ControlKind::Memo: {
            auto memo = std::make_unique<Memo>();
            memo->Create(args);
            return memo;
        }
        case ControlKind::Icon: {
            auto picture = std::make_unique<Picture>();
            // Icons and bitmaps share the Picture class and differ just in this call.
            picture->CreateIcon(args);
            return picture;
        }
        case ControlKind::Bitmap: {
            auto picture = std::make_unique<Picture>();
            picture->CreateBitmap(args);
            return picture;
        }
    }
    // A value outside the enumeration ends here instead of yielding null, which CreateControls
    // would dereference when it names the control.
    throw ControlCreationFailure("unknown kind of control");
}

}  // namespace zv::win
