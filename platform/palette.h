#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct Rgb {
  std::uint8_t red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The standard 20-colour system palette; pens name their colour by index.
inline constexpr std::array<Rgb, 20> kSystemPalette{{
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};

inline constexpr int kBlack = 0;
inline constexpr int kDarkRed = 1;
inline constexpr int kDarkYellow = 3;
inline constexpr int kDarkCyan = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kRed = 13;
inline constexpr int kGreen = 14;
inline constexpr int kBlue = 16;
inline constexpr int kMagenta = 17;
inline constexpr int kWhite = 19;

// The system window colour, in which the client area's background is erased.
inline constexpr Rgb kWindowBackground{255, 255, 255};

}  // namespace platform
