#!/usr/bin/env bash
# The release loads on Windows 95 and 98: it imports only DLLs those systems have and none of the functions
# they lack (windows95_missing_imports.txt beside this script), and its header asks for system version 4.0.
#   import_gate.sh PROGRAM.exe
set -euo pipefail
exe=$1
here=$(dirname "$(realpath "$0")")
dump=$(i686-w64-mingw32-objdump -p "$exe")
failed=0

# The DLLs every Windows 95 and 98 has (MSVCRT.DLL since 95 OSR2 and Internet Explorer 4; 98 ships it).
allowed_dlls=" KERNEL32.DLL USER32.DLL GDI32.DLL ADVAPI32.DLL SHELL32.DLL COMDLG32.DLL COMCTL32.DLL OLE32.DLL"
# WINMM.DLL: the sound input's waveIn functions, there since Windows 95.
allowed_dlls+=" VERSION.DLL MSVCRT.DLL WINMM.DLL "
# "DLL NAME function" per import, read from the import tables.
imports=$(awk '/DLL Name:/ { dll = toupper($3); next }
               dll != "" && /^\t[0-9a-f]+\t/ { print dll, $3 }' <<<"$dump")
for dll in $(awk '{print $1}' <<<"$imports" | sort -u); do
  if [[ "$allowed_dlls" != *" $dll "* ]]; then
    echo "imports $dll, which Windows 95/98 may not have"
    failed=1
  fi
done
refused=$(grep -v '^#' "$here/windows95_missing_imports.txt" | awk 'NF { print $1 }')
while read -r dll function; do
  if grep -qxF -- "$function" <<<"$refused"; then
    reason=$(awk -v f="$function" '$1 == f { $1 = ""; sub(/^ +/, ""); print }' "$here/windows95_missing_imports.txt")
    echo "imports $dll $function: $reason"
    failed=1
  fi
done <<<"$imports"

for field in MajorOSystemVersion MajorSubsystemVersion; do
  version=$(awk -v f="$field" '$1 == f { print $2 }' <<<"$dump")
  if [ "$version" != 4 ]; then
    echo "$field is $version; Windows 95 loads only 4"
    failed=1
  fi
done

count=$(wc -l <<<"$imports")
if [ "$failed" -ne 0 ]; then
  echo "$(basename "$exe") would not load on Windows 95/98"
  exit 1
fi
echo "$(basename "$exe"): $count imports, all on Windows 95/98:"
awk '{ n[$1]++ } END { for (d in n) print "  " d, n[d] }' <<<"$imports" | sort
