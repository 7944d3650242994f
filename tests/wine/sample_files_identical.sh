#!/usr/bin/env bash
# The sample files written by the Windows build under Wine are byte for byte those of the native build, and sox
# reads the WAV files' rate, bit depth and length.
#   sample_files_identical.sh BENCH STATE WINDOWS_WRITER NATIVE_WRITER WORK_DIR
set -euo pipefail
bench=$1 state=$2 windowsWriter=$3 nativeWriter=$4 work=$(realpath -m "$5")

rm -rf "$work"
mkdir -p "$work/native" "$work/windows"
"$nativeWriter" "$work/native"
windowsFolder="Z:${work//\//\\}\\windows"  # Wine's drive Z: is the Unix root
"$bench" run "$state" "$windowsWriter" "$windowsFolder"

listing() { (cd "$1" && find . -type f | sort); }
if [ "$(listing "$work/native")" != "$(listing "$work/windows")" ]; then
  echo "different files:" >&2
  diff <(listing "$work/native") <(listing "$work/windows") >&2 || true
  exit 1
fi
[ "$(listing "$work/native" | wc -l)" -eq 6 ] || { echo "expected 6 files" >&2; listing "$work/native" >&2; exit 1; }
for file in $(listing "$work/native"); do
  cmp "$work/native/$file" "$work/windows/$file"
done

expect() {  # expect WAV OPTION VALUE: what `sox --i OPTION` says about the Windows build's file
  local got
  got=$(sox --i "$2" "$work/windows/$1")
  [ "$got" = "$3" ] || { echo "sox --i $2 $1: $got, expected $3" >&2; exit 1; }
}
expect 16/Sondral.wav -r 23166
expect 16/Sondral.wav -b 16
expect 16/Sondral.wav -s 65537
expect 16/SondralOld.wav -s 32769
expect 8/Sondral.wav -r 830000
expect 8/Sondral.wav -b 8
expect 8/Sondral.wav -s 4097
echo "sample files identical; sox reads them"
