#pragma once
// The fixed limits and rates every subsystem validates against.
#include <cstdint>

namespace sondral {

constexpr std::int32_t PowerOfTwo(int exponent) { return static_cast<std::int32_t>(1u << exponent); }

inline constexpr std::int32_t minSampleSize = PowerOfTwo(5);       // 32 samples
inline constexpr std::int32_t maxSampleSize = PowerOfTwo(24);      // 16777216 samples
inline constexpr std::int32_t initialSampleSize = PowerOfTwo(16);  // 65536 samples
inline constexpr std::int32_t minSamplingFrequency = 1;            // Hz
inline constexpr std::int32_t maxSamplingFrequency = 10000000;     // Hz
inline constexpr std::int32_t maxAveraging = 32;                   // 32 * 10-bit fits a 16-bit sum
inline constexpr std::int32_t initialAveraging = 6;
inline constexpr std::int32_t eightBitRate = 830000;    // Hz shown for the 8-bit converter
inline constexpr std::int32_t sixteenBitRate = 139000;  // conversions/s of the 16-bit read loop
inline constexpr std::uint16_t initialBasePort = 0x378;

// Identities by which a second start finds the first instance.
inline constexpr char instanceSemaphoreName[] = "Velkram_Sondral";
inline constexpr char barWindowClass[] = "TSondralForm1";
inline constexpr char barWindowCaption[] = "SondralForm1";
inline constexpr char splashWindowClass[] = "TForm5";
inline constexpr char splashWindowCaption[] = "GAMEOVER";
inline constexpr char applicationTitle[] = "Sondral";
inline constexpr char windowsNotCreated[] = "Sondral could not create its windows.";
inline constexpr char barCannotHide[] =
    "Sondral cannot hide: it has no icon in the notification area to come back from.";

// The control bar as designed: position, size (pixels).
inline constexpr std::int32_t barDesignLeft = 483;
inline constexpr std::int32_t barDesignTop = 11;
inline constexpr std::int32_t barDesignWidth = 228;
inline constexpr std::int32_t barDesignHeight = 72;

}  // namespace sondral
