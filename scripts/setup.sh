#!/usr/bin/env bash
# Installs what building and testing Sondral needs on Debian 12 (idempotent, quiet). Uses sudo when not root.
set -euo pipefail
# Both mingw-w64 compilers: i686 for the release, x86-64 for the test tree; 64-bit Wine only (no i386 packages:
# a kernel without 32-bit execution cannot start 32-bit Wine; the release's run unpacks its own 32-bit Wine and
# the emulator that runs it).
packages=(cmake g++ g++-mingw-w64-i686 g++-mingw-w64-x86-64 libgtest-dev libgmock-dev libbenchmark-dev wine wine64
          xvfb xdotool imagemagick sox nsis p7zip-full zip unzip fonts-liberation clang-format clang-tidy
          clang libclang-rt-14-dev libeigen3-dev libstb-dev)
# The sound card's tests record from a private PulseAudio server; its recommends would add a desktop's worth.
bare_packages=(pulseaudio pulseaudio-utils)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

missing_of() {
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || echo "$package"
  done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_bare < <(missing_of "${bare_packages[@]}")
if [ ${#missing[@]} -gt 0 ] || [ ${#missing_bare[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]} ${missing_bare[*]}"
  "${sudo[@]}" apt-get update -qq
  install=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq)
  if [ ${#missing[@]} -gt 0 ]; then
    "${install[@]}" "${missing[@]}" >/tmp/sondral-apt.log 2>&1 || { tail -30 /tmp/sondral-apt.log; exit 1; }
  fi
  if [ ${#missing_bare[@]} -gt 0 ]; then
    "${install[@]}" --no-install-recommends "${missing_bare[@]}" >>/tmp/sondral-apt.log 2>&1 ||
      { tail -30 /tmp/sondral-apt.log; exit 1; }
  fi
fi
