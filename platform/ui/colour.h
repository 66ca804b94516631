#pragma once

#include <QColor>
#include <cstdint>

namespace vitaplena::ui {

// A colour as one number, red in the low byte, then green, then blue; each
// component is taken modulo 256, so out-of-range values wrap instead of spilling.
constexpr std::uint32_t MAKERGB(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red & 0xFF) | static_cast<std::uint32_t>(green & 0xFF) << 8 |
           static_cast<std::uint32_t>(blue & 0xFF) << 16;
}

// The Qt colour of a MAKERGB value.
inline QColor toQColor(std::uint32_t rgb) {
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                  static_cast<int>(rgb >> 16 & 0xFF));
}

// The framework's numbered colours, the same on every screen.
enum class PredefinedColour { Black = 0, Blue = 1, Green = 2, Red = 4, White = 7 };

inline QColor toQColor(PredefinedColour colour) {
    switch (colour) {
        case PredefinedColour::Black:
            return {0, 0, 0};
        case PredefinedColour::Blue:
            return {0, 0, 255};
        case PredefinedColour::Green:
            return {0, 128, 0};
        case PredefinedColour::Red:
            return {255, 0, 0};
        case PredefinedColour::White:
            break;
    }
    return {255, 255, 255};
}

}  // namespace vitaplena::ui
