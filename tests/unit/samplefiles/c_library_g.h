#pragma once
// The reference for the "%g" texts, native builds only: glibc's printf rounds exactly, with ties to even (the
// Windows runtime does not, which is why the program has its own conversion).
#ifndef _WIN32
#include <cstdio>
#include <string>

namespace sondral::testing {

inline std::string CLibraryG(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace sondral::testing
#endif
