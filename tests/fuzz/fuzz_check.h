#pragma once
// What a harness asserts. A broken invariant aborts, so libFuzzer keeps the input as a crash and the replay test
// fails on it, with the condition and its place on stderr either way.
#include <cstdio>
#include <cstdlib>

#define SONDRAL_FUZZ_CHECK(condition)                                                        \
  do {                                                                                       \
    if (!(condition)) {                                                                      \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                          \
    }                                                                                        \
  } while (false)
