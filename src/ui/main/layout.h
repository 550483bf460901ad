// The pixel rules that size the main window and place its controls. Halves drop their remainder.
#pragma once

namespace zv::layout {

// The rules work on W, the window's outer width with the design's fixed dialog frame of 3 pixels a
// side; the window is given its client width.
inline constexpr int kDesignFrame = 3;
inline constexpr int OuterWidthOf(int clientWidth) { return clientWidth + 2 * kDesignFrame; }
inline constexpr int ClientWidthOf(int outerWidth) { return outerWidth - 2 * kDesignFrame; }

inline constexpr int kMinimumOuterWidth = 402;
inline constexpr int kPathMargin = 22;
inline constexpr int kNameMargin = 8;
inline constexpr int kButtonGap = 16;
inline constexpr int kAboutRightMargin = 6;
inline constexpr int kCompletionButtonLeft = 7;

inline int ButtonPairWidth(int cancelWidth, int okWidth) { return cancelWidth + okWidth + kButtonGap; }

inline int CentredLeft(int outerWidth, int width) { return outerWidth / 2 - width / 2; }

struct ButtonLefts {
    int cancel;
    int ok;
    int about;
};

inline ButtonLefts PlaceButtons(int outerWidth, int pairWidth, int okWidth, int aboutWidth) {
    const int cancel = outerWidth / 2 - pairWidth / 2;
    return ButtonLefts{cancel, cancel + pairWidth - okWidth, outerWidth - aboutWidth - kAboutRightMargin};
}

// The start-up width: the whole folder path must show.
inline int StartWidth(int label4Left, int pathWidth) {
    const int width = label4Left + pathWidth + kPathMargin;
    return width < kMinimumOuterWidth ? kMinimumOuterWidth : width;
}

// The width the proposal needs; the window grows only when it is strictly more than now.
inline int NameWidthNeeded(int label2Left, int nameWidth) { return label2Left + nameWidth + kNameMargin; }

// A widened window keeps its left edge while it fits the work area; beyond, it moves left just
// enough, never past the work area's left edge.
inline int LeftOnScreen(int left, int outerWidth, int workLeft, int workRight) {
    if (left + outerWidth <= workRight) return left;
    const int moved = workRight - outerWidth;
    return moved < workLeft ? workLeft : moved;
}

}  // namespace zv::layout
