#!/usr/bin/env bash
# The release installer carries the release program byte for byte: its payload, read without running it.
#   installer_payload.sh RELEASE_BUILD_DIR WORK_DIR
set -euo pipefail
win=$1
work=$2
setup=$(ls "$win"/Sondral-*-setup.exe)
rm -rf "$work"
mkdir -p "$work"
7z x -y -o"$work" "$setup" >"$work.log" || { cat "$work.log"; exit 1; }
for file in Sondral.exe README.txt LICENSE.txt Uninstall.exe demo/README.txt demo/inpout32.dll; do
  [ -f "$work/$file" ] || { echo "$(basename "$setup") does not install $file"; exit 1; }
done
cmp "$work/Sondral.exe" "$win/bin/Sondral.exe"
cmp "$work/demo/inpout32.dll" "$win/bin/inpout32.dll"
# A single-byte installer: Windows 95, 98 and ME cannot run a wide-character one.
if grep -q 'x86-unicode\|amd64' "$win/package/sondral.nsi"; then echo "the release installer is not x86-ansi"; exit 1; fi
echo "$(basename "$setup") installs the release Sondral.exe byte for byte"
