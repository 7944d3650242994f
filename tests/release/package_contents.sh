#!/usr/bin/env bash
# The portable zip holds exactly the listed files, and its Sondral.exe is the build's.
set -euo pipefail
win=$1
zip=$(ls "$win"/Sondral-*-win32.zip)
version=$(basename "$zip" | sed -e 's/^Sondral-//' -e 's/-win32\.zip$//')
top="Sondral-$version-win32"
listed=("$top/" "$top/LICENSE.txt" "$top/README.txt" "$top/Sondral.exe" "$top/demo/" "$top/demo/README.txt")
# The simulated converter goes into demo/ whenever the build makes one.
if [ -f "$win/bin/inpout32.dll" ]; then listed+=("$top/demo/inpout32.dll"); fi
expected=$(printf '%s\n' "${listed[@]}" | sort)
actual=$(unzip -Z1 "$zip" | sort)
if [ "$actual" != "$expected" ]; then
  echo "zip contents differ:"; diff <(echo "$expected") <(echo "$actual"); exit 1
fi
unzip -p "$zip" "$top/Sondral.exe" | cmp - "$win/bin/Sondral.exe"
grep -q "Sondral $version" <(unzip -p "$zip" "$top/README.txt")
[ -f "$win/Sondral-$version-setup.exe" ]
# The repository's README names the same version the build packages.
readme="$(dirname "$(realpath "$0")")/../../README.md"
grep -q "Sondral-$version-setup.exe" "$readme" || { echo "README.md does not name version $version"; exit 1; }
echo "zip and installer of version $version: contents as listed"
