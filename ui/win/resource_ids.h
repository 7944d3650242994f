#pragma once
// Resource ids of Sondral.exe, shared by the resource script's readers.

namespace sondral {

inline constexpr int iconResource = 1;
inline constexpr int glyphAnsweringResource = 101;  // question mark
inline constexpr int glyphHideResource = 102;       // no-entry sign
inline constexpr int glyphExitResource = 103;       // red cross

}  // namespace sondral

namespace sondral {

inline constexpr int historyTextResource = 201;  // RCDATA, Windows-1251, CR LF or LF lines

}  // namespace sondral
