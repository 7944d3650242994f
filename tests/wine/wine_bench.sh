#!/usr/bin/env bash
# The Wine bench: a throw-away prefix with its own Xvfb and persistent wineserver.
#   wine_bench.sh setup    STATE   create the prefix (wineboot -i) and start Xvfb + a persistent wineserver
#   wine_bench.sh template STATE   create the prefix only, for private benches to copy; nothing is left running
#   wine_bench.sh private  TEMPLATE STATE COMMAND [ARGS...]
#                                  set up a bench of its own in STATE from TEMPLATE's prefix, run COMMAND (which
#                                  names STATE to reach it), then end what was started for it
#   wine_bench.sh sweep    DIR     end what the private benches under DIR left running (a test that ran out of
#                                  time is killed before it can end its own Xvfb and wineserver)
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

# STATE emptied for a new bench, after ending what an earlier one there left running.
fresh_state() {
  stop_session
  rm -rf "$state"
  mkdir -p "$state"
}

start_display() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$state/display" >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  for _ in $(seq 100); do [ -s "$state/display" ] && break; sleep 0.1; done
  [ -s "$state/display" ] || { echo "Xvfb did not start" >&2; cat "$state/xvfb.log" >&2; exit 1; }
  cat >"$state/env" <<ENV
export WINEPREFIX="$state/prefix"
export DISPLAY=":$(tr -d '\n' <"$state/display")"
ENV
  load_env
}

# A persistent server: every later start of a program then takes a fraction of a second. The server needs its
# prefix folder, even one that wineboot has yet to fill.
start_server() {
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >/dev/null 2>&1
}

make_prefix() {
  mkdir -p "$WINEPREFIX"
  timeout 240 "$WINELOADER" wineboot -i >"$state/wineboot.log" 2>&1
  wine regedit "$(winepath -w "$here/wine_fonts.reg")" >/dev/null 2>&1
}

# The template's files a bench only reads (the system's programs and libraries) are shared by hard links; every
# other file (the registry, which the server rewrites, and any file a program may rewrite in place) is copied.
copy_prefix() {
  local from=$1 to=$2
  cp -al "$from" "$to"
  find "$to" -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.drv' -o -iname '*.sys' -o -iname '*.ocx' \
    -o -iname '*.cpl' -o -iname '*.acm' -o -iname '*.tlb' -o -iname '*.ax' -o -iname '*.ds' -o -iname '*.com' \
    -o -iname '*.fon' -o -iname '*.ttf' -o -iname '*.nls' \) -print0 |
    while IFS= read -r -d '' file; do cp --remove-destination "$from/${file#"$to"/}" "$file"; done
}

case "$command" in
  setup)
    fresh_state
    start_display
    start_server
    make_prefix
    echo "wine bench ready: prefix $WINEPREFIX, display $DISPLAY"
    ;;
  template)
    fresh_state
    start_display
    make_prefix
    # A server that ends on its own once the last program has, so that the registry is written out whole.
    wineserver -w
    stop_session
    rm -f "$state/env"
    echo "wine template ready: prefix $state/prefix"
    ;;
  private)
    template=$state
    state=$(realpath -m "$1")
    shift
    [ -d "$template/prefix" ] || { echo "no wine template in $template" >&2; exit 1; }
    fresh_state
    trap stop_session EXIT
    copy_prefix "$template/prefix" "$state/prefix"
    start_display
    start_server
    status=0
    "$@" || status=$?
    exit "$status"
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
  sweep)
    for state in "$state"/*/; do
      stop_session
    done
    ;;
  *)
    echo "usage: $0 setup|template|private|run|shot|teardown|sweep STATE ..." >&2
    exit 2
    ;;
esac
