#pragma once
// The named colours the forms are designed with, as Windows colour values.
#include <windows.h>

namespace sondral {

inline constexpr COLORREF clBlack = RGB(0, 0, 0);
inline constexpr COLORREF clSilver = RGB(192, 192, 192);
inline constexpr COLORREF clGray = RGB(128, 128, 128);
inline constexpr COLORREF clWhite = RGB(255, 255, 255);
inline constexpr COLORREF clRed = RGB(255, 0, 0);
inline constexpr COLORREF clLime = RGB(0, 255, 0);
inline constexpr COLORREF clBlue = RGB(0, 0, 255);
inline constexpr COLORREF clGreen = RGB(0, 128, 0);
inline constexpr COLORREF clNavy = RGB(0, 0, 128);
inline constexpr COLORREF clPurple = RGB(128, 0, 128);
inline constexpr COLORREF clAqua = RGB(0, 255, 255);

}  // namespace sondral
