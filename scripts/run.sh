#!/usr/bin/env bash
# Installs what is needed, builds Sondral.exe and starts it under Wine with the simulated converter beside it:
# on your display when there is one, else on a private Xvfb, leaving a screenshot in build/run/screenshot.png.
# It runs the x86-64 build of the test tree under 64-bit Wine: the 32-bit release needs 32-bit Wine, which a
# kernel without 32-bit execution cannot start.
#   --sound-card   a private sound server plays a tone into the sound input; the run records it from the sound card
set -euo pipefail
cd "$(dirname "$0")/.."
sound_card=
[ "${1:-}" = "--sound-card" ] && sound_card=1
scripts/setup.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j"$(nproc)" --target Sondral inpout32 peer_spectralab peer_tablecurve peer_peakfit \
  sondral_demo_stage

bin=build/win64/bin
run=$PWD/build/run
mkdir -p "$run/program"
cp "$bin/Sondral.exe" "$run/program/"
# Each demo starts from the product's defaults, whatever an earlier one chose.
rm -f "$run/program/Sondral.cfg" "$run/program/Sondral.bak"
# The simulated converter makes the program believe a converter is on the port.
cp "$bin/inpout32.dll" "$run/program/"

# shellcheck source=../tests/wine/wine64.sh
source tests/wine/wine64.sh
export WINEPREFIX=$run/prefix
xvfb=
sound_pids=()
cleanup() {
  wineserver -k 2>/dev/null || true
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  for pid in "${sound_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT
if [ -n "$sound_card" ]; then
  # A private PulseAudio server whose default source hears a 440 Hz tone with a little noise, for an hour.
  sound=$run/sound
  rm -rf "$sound"
  mkdir -p "$sound/run" "$sound/home"
  cat >"$sound/server.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$sound/native
load-module module-null-sink sink_name=tone format=s16le rate=44100 channels=1
set-default-sink tone
set-default-source tone.monitor
PA
  XDG_RUNTIME_DIR=$sound/run HOME=$sound/home pulseaudio -n -F "$sound/server.pa" --daemonize=no \
    --exit-idle-time=-1 --use-pid-file=no >"$sound/server.log" 2>&1 &
  sound_pids+=($!)
  for _ in $(seq 100); do [ -S "$sound/native" ] && break; sleep 0.1; done
  export PULSE_SERVER=unix:$sound/native XDG_RUNTIME_DIR=$sound/run
  sox -r 44100 -c 2 -n -r 44100 -b 16 -e signed-integer -c 1 -t raw - synth 3600 sine 440 whitenoise \
    remix 1v0.6,2v0.03 2>/dev/null |
    pacat --playback --format=s16le --rate=44100 --channels=1 --latency-msec=20 >"$sound/tone.log" 2>&1 &
  sound_pids+=($!)
fi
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
  if [ -n "$sound_card" ]; then
    echo "Choose \"Sound Card\" in the bar's menu (right-click a blue grip), then click START (or press Space): it records the tone."
  else
    echo "Click START (or press Space) to acquire from the simulated converter; the sample lands in Wine's temporary directory as Sondral.wav."
  fi
  wine "$run/program/Sondral.exe"
  exit 0
fi
wine "$run/program/Sondral.exe" &
for _ in $(seq 120); do
  xdotool search --name '^SondralForm1$' >/dev/null 2>&1 && break
  sleep 0.5
done
sleep 2
find "$WINEPREFIX/drive_c/users" -iname 'Sondral*.wav' -delete 2>/dev/null || true
if [ -n "$sound_card" ]; then
  # The stager chooses the sound card from the menu and records the tone with Space.
  stage_options=(--sound-card)
else
  # One acquisition from the simulated converter: click START (at its designed place).
  stage_options=()
  xdotool mousemove 663 68 click 1
fi
wav=""
for _ in $(seq 60); do
  wav=$(find "$WINEPREFIX/drive_c/users" -iname 'Sondral.wav' 2>/dev/null | head -1)
  [ -n "$wav" ] || [ -n "$sound_card" ] && break
  sleep 0.5
done
# The picture: the stand-in analyser the run brought forward is moved aside, and Quick Look shows the sample,
# opened from the bar's menu and placed below the bar.
wine "$bin/sondral_demo_stage.exe" "${stage_options[@]}" 2>/dev/null ||
  echo "The demo could not stage its picture; the screenshot shows what there is."
sleep 2
wav=$(find "$WINEPREFIX/drive_c/users" -iname 'Sondral.wav' 2>/dev/null | head -1)
if [ -n "$wav" ]; then
  cp "$wav" "$run/Sondral.wav"
  echo "START acquired a sample ($(stat -c %s "$run/Sondral.wav") bytes): build/run/Sondral.wav"
fi
import -window root "$run/screenshot.png"
echo "Sondral is running on the virtual display $DISPLAY; screenshot: build/run/screenshot.png"
echo "Press Enter to close it."
read -r _ || true
