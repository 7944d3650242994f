#!/usr/bin/env bash
# The sound card's end-to-end tests under Wine, with a private PulseAudio server: one null sink per capture rate,
# each fed a pseudo-random signal by pacat; the 44100 Hz sink's monitor is the default source, the other is chosen
# as a recording device by its name.
#   sound_e2e.sh BENCH STATE E2E_PROGRAM
# Wine's programs take the server from the Unix environment they were started with, so the tests run twice: with
# the server, and with a socket where none listens. The tests find each feed in SONDRAL_FEED_<rate> and the other
# sink's monitor in SONDRAL_SOURCE_22050. Everything started here is ended by its pid when the script leaves.
# A test that writes its program folder's unique name into SONDRAL_STALL_REQUEST has that Sondral.exe stopped
# (SIGSTOP) for 5 s, and finds "stopped for 5 s" in SONDRAL_STALL_REQUEST.done afterwards.
set -euo pipefail
bench=$1
state=$(realpath -m "$2")
program=$3

rates=(44100 22050)
feedSeconds=240  # longer than the tests take: a feed that ended would leave the recording silent
root="$state/sound"
pids=()

stop_all() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_all EXIT

rm -rf "$root"
mkdir -p "$root/run" "$root/home"
{
  echo "load-module module-native-protocol-unix auth-anonymous=1 socket=$root/native"
  for rate in "${rates[@]}"; do
    echo "load-module module-null-sink sink_name=feed$rate format=s16le rate=$rate channels=1" \
      "sink_properties=device.description=Feed$rate"
  done
  echo "set-default-sink feed${rates[0]}"
  echo "set-default-source feed${rates[0]}.monitor"
} >"$root/server.pa"
export XDG_RUNTIME_DIR="$root/run"
HOME="$root/home" pulseaudio -n -F "$root/server.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  >"$root/server.log" 2>&1 &
pids+=($!)
for rate in "${rates[@]}"; do head -c $((rate * 2 * feedSeconds)) /dev/urandom >"$root/feed$rate.raw"; done
for _ in $(seq 100); do [ -S "$root/native" ] && break; sleep 0.1; done
[ -S "$root/native" ] || { echo "the sound server did not start:" >&2; cat "$root/server.log" >&2; exit 1; }
for rate in "${rates[@]}"; do
  # A set latency: without one the first block reaches the monitor about two seconds late. A quarter second of
  # slack, so a busy machine does not let the feed run dry (the sink would play zeros into the recording).
  PULSE_SERVER="unix:$root/native" pacat --playback --device="feed$rate" --format=s16le --rate="$rate" \
    --channels=1 --latency-msec=250 "$root/feed$rate.raw" >"$root/feed$rate.log" 2>&1 &
  pids+=($!)
  export "SONDRAL_FEED_$rate=$root/feed$rate.raw"
done
export SONDRAL_SOURCE_22050="Monitor of Feed22050"

# Stops the whole process, every thread of it (the window thread and Wine's own sound threads alike), as a system
# that gives it no time does, while the sound server goes on recording. Found precisely: a process of this run's
# private prefix whose command line names the program in the test's own folder; never by a bare program name.
stall_watch() {
  local request=$1 prefix stopped=""
  prefix=$(source "$state/env" && echo "$WINEPREFIX")
  trap '[ -n "$stopped" ] && kill -CONT "$stopped" 2>/dev/null; exit 0' TERM
  while :; do
    if [ -s "$request" ]; then
      local unique dir found=()
      unique=$(tr -d '\r\n' <"$request")
      for dir in /proc/[0-9]*; do
        tr '\0' '\n' 2>/dev/null <"$dir/environ" | grep -qxF "WINEPREFIX=$prefix" || continue
        tr '\0' ' ' 2>/dev/null <"$dir/cmdline" | grep -qiF "$unique\\program\\sondral.exe" || continue
        found+=("${dir#/proc/}")
      done
      if [ "${#found[@]}" -eq 1 ]; then
        stopped=${found[0]}
        kill -STOP "$stopped"
        sleep 5
        kill -CONT "$stopped"
        stopped=""
        echo "stopped for 5 s: pid ${found[0]}" >"$request.new"
      else
        echo "found ${#found[@]} processes of $unique" >"$request.new"
      fi
      rm -f "$request"
      mv "$request.new" "$request.done"
    fi
    sleep 0.1
  done
}
export SONDRAL_STALL_REQUEST="$root/stall-request"
stall_watch "$SONDRAL_STALL_REQUEST" &
pids+=($!)

status=0
PULSE_SERVER="unix:$root/native" "$bench" run "$state" "$program" "--gtest_filter=SoundCard.*:*/SoundCardRate.*:*/SoundCardExit.*" ||
  status=$?
PULSE_SERVER="unix:$root/no-server-here" "$bench" run "$state" "$program" "--gtest_filter=SoundCardWithoutServer.*" ||
  status=$?
exit "$status"
