#!/usr/bin/env bash
# The shipped build itself at work: the release's Sondral.exe, demo converter, installer and i686 stand-ins driven
# by the i686 release_run.exe under 32-bit Wine (emulated), and what they wrote compared byte for byte with what the
# test tree's x86-64 build wrote for the same steps (REFERENCE, made by release_run.exe under 64-bit Wine).
#   run32.sh RELEASE_BUILD WORK_DIR REFERENCE
set -euo pipefail
release=$(realpath "$1")
work=$(realpath -m "$2")
reference=$(realpath -m "$3")
here=$(dirname "$(realpath "$0")")
session=$work/session
results=$work/results
# Bounds inside the part's ctest limit, so that a bound that runs out still tears the session down.
# Measured on a quiet machine: Wine and the emulator in place in 26-45 s (once), the boot 17-25 s, the drive 61-75 s.
bootSeconds=600
setupSeconds=780  # the download and unpacking, then the boot
driveSeconds=600

windows_path() { local path=$1; echo "Z:${path//\//\\}"; }  # Wine's drive Z: is the Unix root

driver=$release/bin/release_run.exe
[ -f "$driver" ] || { echo "missing $driver (build the release tree)" >&2; exit 1; }
[ -d "$reference" ] || { echo "missing the x86-64 run's results in $reference (release.run32.reference)" >&2; exit 1; }

started=$SECONDS
finish() {
  "$here/wine32.sh" teardown "$session"
  echo "release.run32: $((SECONDS - started)) s in all"
}
trap finish EXIT
status=0
SONDRAL_WINE32_BOOT_SECONDS=$bootSeconds timeout "$setupSeconds" "$here/wine32.sh" setup "$session" || status=$?
if [ "$status" -eq 124 ]; then
  echo "the 32-bit Wine session was not up within $setupSeconds s" >&2
  exit 1
fi
[ "$status" -eq 0 ] || { echo "the 32-bit Wine session did not start ($status)" >&2; exit 1; }
booted=$SECONDS

rm -rf "$results"
mkdir -p "$results"
timeout "$driveSeconds" "$here/wine32.sh" run "$session" "$driver" "$(windows_path "$results")" || status=$?
echo "the release's run took $((SECONDS - booted)) s"
if [ "$status" -eq 124 ]; then
  echo "the release's run did not end within $driveSeconds s" >&2
  exit 1
fi
[ "$status" -eq 0 ] || { echo "the release's run failed ($status)" >&2; exit 1; }

listing() { (cd "$1" && find . -type f | sort); }
if [ "$(listing "$reference")" != "$(listing "$results")" ]; then
  echo "the two builds' runs left different files (x86-64 <, release >):" >&2
  diff <(listing "$reference") <(listing "$results") >&2 || true
  exit 1
fi
# A stand-in logs a key's release when it reaches it, which under the emulator may come before or after the dialog
# the key's press opened: the releases are compared as a set, every other line in order.
same_log() {
  cmp -s <(grep -v '^key up ' "$1") <(grep -v '^key up ' "$2") &&
    cmp -s <(grep '^key up ' "$1" | sort) <(grep '^key up ' "$2" | sort)
}
different=0
for file in $(listing "$reference"); do
  if cmp -s "$reference/$file" "$results/$file"; then
    echo "identical: $file"
    continue
  fi
  if [[ "$file" == *.log ]] && same_log "$reference/$file" "$results/$file"; then
    echo "identical but for when key releases arrived: $file"
    continue
  fi
  different=1
  echo "DIFFERENT: $file (x86-64 <, release >)" >&2
  case "$file" in
    *.log | *.txt | *.dat) diff "$reference/$file" "$results/$file" | head -20 >&2 || true ;;
    *) cmp -l "$reference/$file" "$results/$file" | head -20 >&2 || true ;;
  esac
done
[ "$different" -eq 0 ] || exit 1
echo "the release's files and hand-offs are the x86-64 build's, byte for byte"
