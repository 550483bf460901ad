// The windows are designed in pixels at 96 dots per inch; at any other scale those are design
// units. One rounding rule for every value: to the nearest pixel, halves away from zero.
#pragma once

namespace zv {

inline constexpr int kDesignDpi = 96;

inline constexpr int Scaled(int design, int dpi) {
    const long long product = static_cast<long long>(design) * dpi;
    return static_cast<int>((product >= 0 ? product + kDesignDpi / 2 : product - kDesignDpi / 2) / kDesignDpi);
}

// The design units a measured length stands for at this scale.
inline constexpr int Unscaled(int pixels, int dpi) {
    const long long product = static_cast<long long>(pixels) * kDesignDpi;
    return static_cast<int>((product >= 0 ? product + dpi / 2 : product - dpi / 2) / dpi);
}

// The largest design length that, scaled, stays within this many pixels: a limit such as the
// screen's width must not be passed by the rounding.
inline constexpr int UnscaledWithin(int pixels, int dpi) {
    int design = Unscaled(pixels, dpi);
    while (Scaled(design, dpi) > pixels) --design;
    return design;
}

}  // namespace zv
