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
