# Compile settings shared by every target of the project.
option(SONDRAL_SANITIZE "Build native targets with AddressSanitizer and UBSan" OFF)
option(SONDRAL_BENCH "Build the benchmarks (native only)" OFF)
# The release tree builds what users download; the test tree adds the Windows test programs and the stand-ins.
option(SONDRAL_WINDOWS_TESTS "Build the Windows test programs and the stand-in analysis programs" ON)

function(sondral_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wimplicit-fallthrough)
  if(WIN32)
    # Windows 95-era API surface; the program checks for anything newer before it uses it.
    target_compile_definitions(${target} PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0501 WINVER=0x0501)
  endif()
endfunction()

if(NOT WIN32 AND SONDRAL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Coverage for libFuzzer in every target, so the harnesses are guided through the logic they call.
option(SONDRAL_FUZZ "Build the fuzz harnesses as libFuzzer programs too (clang only)" OFF)
if(SONDRAL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SONDRAL_FUZZ needs clang (preset fuzz)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(WIN32)
  # One self-contained file: no libstdc++/libgcc/winpthread DLL beside it.
  add_link_options(-static -static-libgcc -static-libstdc++)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # Windows 95 and NT 4 load only programs that ask for a system and subsystem of version 4.0.
    add_link_options(-Wl,--major-subsystem-version,4 -Wl,--minor-subsystem-version,0
                     -Wl,--major-os-version,4 -Wl,--minor-os-version,0)
  endif()
endif()

# A test program's build: the headers every test file includes are parsed once per program instead of once per file
# (GoogleTest's alone took about two seconds of each file's compile), and in the Windows trees the test code is
# optimised lightly, since its speed matters to no test (the code under test keeps the tree's optimisation). Its
# files are compiled eight to a unit, which shares the work the compiler does for what they have in common: names
# that two test files keep in their anonymous namespaces must therefore differ (the compiler says when not), and a
# file must still include what it uses, since a unit's other files hide a missing include only until files move.
#   sondral_test_program(<target> [GMOCK] [WINDOWS])
function(sondral_test_program target)
  cmake_parse_arguments(arg "GMOCK;WINDOWS" "" "" ${ARGN})
  set(headers <gtest/gtest.h> <algorithm> <cstdint> <cstring> <functional> <optional> <string> <vector>)
  if(arg_GMOCK)
    list(APPEND headers <gmock/gmock.h>)
  endif()
  if(arg_WINDOWS)
    list(APPEND headers <windows.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  if(WIN32)
    # GCC 12 at -O1 reports writes past an empty vector's end in inlined std::vector code that never makes them.
    target_compile_options(${target} PRIVATE -O1 -Wno-stringop-overflow)
  endif()
endfunction()
