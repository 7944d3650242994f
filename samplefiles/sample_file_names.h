#pragma once
// Names next to a sample file: where its next version is written, and where an older one waits during a swap.
#include <string>

namespace sondral {

inline std::string FreshName(const std::string& path) { return path + ".new"; }
inline std::string AsideName(const std::string& path) { return path + ".old"; }

}  // namespace sondral
