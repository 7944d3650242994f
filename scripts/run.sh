#!/usr/bin/env bash
# Installs what is needed, builds Sondral.exe and starts it under Wine with the simulated converter beside it:
# on your display when there is one, else on a private Xvfb, leaving a screenshot in build/run/screenshot.png.
# It runs the x86-64 build of the test tree under 64-bit Wine: the 32-bit release needs 32-bit Wine, which a
# kernel without 32-bit execution cannot start.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j"$(nproc)" --target Sondral inpout32 peer_spectralab peer_tablecurve peer_peakfit \
  sondral_demo_stage

bin=build/win64/bin
run=$PWD/build/run
mkdir -p "$run/program"
cp "$bin/Sondral.exe" "$run/program/"
# The simulated converter makes the program believe a converter is on the port.
cp "$bin/inpout32.dll" "$run/program/"

# shellcheck source=../tests/wine/wine64.sh
source tests/wine/wine64.sh
export WINEPREFIX=$run/prefix
xvfb=
cleanup() {
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  rm -f "$run/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$run/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$run/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(tr -d '\n' <"$run/display")"
fi
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1  # one server for the whole run: later starts take a fraction of a second
if [ ! -f "$WINEPREFIX/.sondral-ready" ]; then
  echo "Preparing a Wine prefix in $WINEPREFIX (once) ..."
  wineboot -i >/dev/null 2>&1
  wine regedit "$(winepath -w tests/wine/wine_fonts.reg)" >/dev/null 2>&1
  touch "$WINEPREFIX/.sondral-ready"
fi

# The simulated analysis programs, where the program looks for them first (Wine matches paths in any case).
drive=$WINEPREFIX/drive_c
install -D "$bin/peers/softest.exe" "$drive/Programs/speclab/bin/softest.exe"
install -D "$bin/peers/tc2ddemo.exe" "$drive/Programs/TC2Dv5Trial/tc2ddemo.exe"
install -D "$bin/peers/pf.exe" "$drive/Program Files/SPSS Science Demos/PeakFit v4 Demo/pf.exe"

if [ -z "$xvfb" ]; then
  echo "Click START (or press Space) to acquire from the simulated converter; the sample lands in Wine's temporary directory as Sondral.wav."
  wine "$run/program/Sondral.exe"
  exit 0
fi
wine "$run/program/Sondral.exe" &
for _ in $(seq 120); do
  xdotool search --name '^SondralForm1$' >/dev/null 2>&1 && break
  sleep 0.5
done
sleep 2
# One acquisition from the simulated converter: click START (at its designed place), wait for the file.
find "$WINEPREFIX/drive_c/users" -iname 'Sondral*.wav' -delete 2>/dev/null || true
xdotool mousemove 663 68 click 1
wav=""
for _ in $(seq 60); do
  wav=$(find "$WINEPREFIX/drive_c/users" -iname 'Sondral.wav' 2>/dev/null | head -1)
  [ -n "$wav" ] && break
  sleep 0.5
done
sleep 1
if [ -n "$wav" ]; then
  cp "$wav" "$run/Sondral.wav"
  echo "START acquired a sample from the simulated converter: build/run/Sondral.wav ($(stat -c %s "$run/Sondral.wav") bytes)"
fi
# The picture: the stand-in analyser the run brought forward is minimised, and Quick Look shows the sample,
# opened from the bar's menu and placed below the bar.
wine "$bin/sondral_demo_stage.exe" 2>/dev/null || echo "The demo could not open Quick Look; the screenshot shows the bar."
sleep 2
import -window root "$run/screenshot.png"
echo "Sondral is running on the virtual display $DISPLAY; screenshot: build/run/screenshot.png"
echo "Press Enter to close it."
read -r _ || true
