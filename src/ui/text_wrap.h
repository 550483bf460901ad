// The lines a message box shows for its text, within the room the screen leaves it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zv {

using TextWidth = std::function<int(const std::u16string&)>;

// The text's own line breaks first ("\r\n" and "\n\r" are one break each, as are a lone "\r" or
// "\n"), then a break at a blank wherever a line would be wider than maxWidth; a word wider than
// maxWidth on its own is broken between characters, never inside a surrogate pair. The blanks at
// a break are not shown. With more than maxLines lines, the longest paragraph is cut short and
// its last shown line ends with "…".
std::vector<std::u16string> WrapText(const std::u16string& text, int maxWidth, int maxLines, const TextWidth& width);

}  // namespace zv
