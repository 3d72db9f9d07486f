// The constants of ordered dithering and of error diffusion.
#pragma once

#include <array>
#include <cstdint>

namespace framclip {

// Thresholds, by row and column.
inline constexpr std::uint8_t Bayer4x4[4][4] = {
    {1, 9, 3, 11},
    {13, 5, 15, 7},
    {4, 12, 2, 10},
    {16, 8, 14, 6},
};
inline constexpr std::uint8_t Bayer8x8[8][8] = {
    {1, 33, 9, 41, 3, 35, 11, 43},     //
    {49, 17, 57, 25, 51, 19, 59, 27},  //
    {13, 45, 5, 37, 15, 47, 7, 39},    //
    {61, 29, 53, 21, 63, 31, 55, 23},  //
    {4, 36, 12, 44, 2, 34, 10, 42},    //
    {52, 20, 60, 28, 50, 18, 58, 26},  //
    {16, 48, 8, 40, 14, 46, 6, 38},    //
    {64, 32, 56, 24, 62, 30, 54, 22},
};

inline constexpr int LargestError = 255;

// Entry LargestError + e is that many sixteenths of the error e, rounded to nearest with ties to even.
template <int Sixteenths>
inline constexpr auto FSErrorTables = [] {
    std::array<std::int16_t, 2 * LargestError + 1> shares{};
    for (int error = -LargestError; error <= LargestError; ++error) {
        const int product = Sixteenths * error;
        const int floorIsOdd = product >> 4 & 1;
        shares[LargestError + error] = static_cast<std::int16_t>((product + 7 + floorIsOdd) >> 4);
    }
    return shares;
}();

}  // namespace framclip
