#!/usr/bin/env bash
# Installs what building and testing Sondral needs on Debian 12 (idempotent, quiet). Uses sudo when not root.
set -euo pipefail
packages=(cmake g++ clang libclang-rt-14-dev g++-mingw-w64-i686 libgtest-dev libgmock-dev libbenchmark-dev wine wine32:i386 xvfb xdotool
          imagemagick sox nsis zip unzip fonts-liberation)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" dpkg --add-architecture i386
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" \
    >/tmp/sondral-apt.log 2>&1 || { tail -30 /tmp/sondral-apt.log; exit 1; }
fi
