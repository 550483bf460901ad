// The names of the about window's controls and of the events they raise, as its logic and its
// description know them.
#pragma once

namespace zv {

enum class AboutControl { Label1, Label2, Label4, Image1, Image2, Button1, Memo1, ButtonUninstall };

// The handler a control's click runs; the product name and the icon both start the animation.
enum class AboutEvent { None, Button1Click, Label4Click, Label1Click, ButtonUninstallClick };

}  // namespace zv
