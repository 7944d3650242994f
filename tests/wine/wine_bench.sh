#!/usr/bin/env bash
# The Wine bench: one throw-away prefix and one private Xvfb per test run.
#   wine_bench.sh setup    STATE   create the prefix (wineboot -i) and start Xvfb + a persistent wineserver
#   wine_bench.sh run      STATE   PROGRAM [ARGS...]   run a Windows program in that session
#   wine_bench.sh shot     STATE   FILE.png            screenshot of the whole Xvfb screen
#   wine_bench.sh teardown STATE   stop the wineserver and the Xvfb that setup started
set -euo pipefail
[ -n "${SONDRAL_BENCH_TRACE:-}" ] && set -x
command=$1
state=$(realpath -m "$2")
shift 2

here=$(dirname "$(realpath "$0")")
# shellcheck source=wine64.sh
source "$here/wine64.sh"

load_env() {
  [ -f "$state/env" ] || { echo "wine bench not set up in $state" >&2; exit 1; }
  # shellcheck disable=SC1091
  source "$state/env"
}

stop_session() {
  if [ -f "$state/env" ]; then
    (load_env && wineserver -k 2>/dev/null) || true
  fi
  if [ -f "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
    rm -f "$state/xvfb.pid"
  fi
}

case "$command" in
  setup)
    stop_session
    rm -rf "$state"
    mkdir -p "$state"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$state/display" >"$state/xvfb.log" 2>&1 &
    echo $! >"$state/xvfb.pid"
    for _ in $(seq 100); do [ -s "$state/display" ] && break; sleep 0.1; done
    [ -s "$state/display" ] || { echo "Xvfb did not start" >&2; cat "$state/xvfb.log" >&2; exit 1; }
    cat >"$state/env" <<ENV
export WINEPREFIX="$state/prefix"
export DISPLAY=":$(tr -d '\n' <"$state/display")"
ENV
    load_env
    # A persistent server first: every later start of a program then takes a fraction of a second.
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    timeout 240 "$WINELOADER" wineboot -i >"$state/wineboot.log" 2>&1
    wine regedit "$(winepath -w "$here/wine_fonts.reg")" >/dev/null 2>&1
    echo "wine bench ready: prefix $WINEPREFIX, display $DISPLAY"
    ;;
  run)
    load_env
    program=$1
    shift
    [ -f "$program" ] || { echo "missing program: $program (build the Windows tree first)" >&2; exit 1; }
    # Through a file, not the caller's pipe: a program the tested one started (an outside-program stand-in) would
    # inherit the pipe and keep ctest waiting after the test has ended.
    output=$(mktemp "$state/run.XXXXXX")
    status=0
    wine "$program" "$@" >"$output" 2>&1 || status=$?
    cat "$output"
    rm -f "$output"
    exit "$status"
    ;;
  shot)
    load_env
    import -window root "$1"
    ;;
  teardown)
    stop_session
    ;;
  *)
    echo "usage: $0 setup|run|shot|teardown STATE ..." >&2
    exit 2
    ;;
esac
