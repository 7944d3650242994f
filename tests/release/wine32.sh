#!/usr/bin/env bash
# 32-bit Wine for the release build, on a kernel that cannot execute 32-bit programs: Debian's i386 Wine unpacked
# into a folder (never installed: that would replace the machine's own libc and systemd) and run by qemu-user
# through a binfmt_misc registration that lasts as long as the session.
#   wine32.sh unpack   STATE   unpack Wine and the emulator into STATE-root, unless they are there already
#   wine32.sh setup    STATE   unpack Wine (once, into STATE-root), register the emulator, start Xvfb and a
#                              persistent wineserver, boot a fresh win32 prefix
#   wine32.sh run      STATE   PROGRAM [ARGS...]   run a Windows program in that session
#   wine32.sh teardown STATE   stop the wineserver and Xvfb, remove the registration (also after a failed setup)
set -euo pipefail
[ -n "${SONDRAL_BENCH_TRACE:-}" ] && set -x
command=$1
state=$(realpath -m "$2")
shift 2
root=$state-root
binfmt=/proc/sys/fs/binfmt_misc
# The emulator: qemu-user 10 from bookworm-backports, kept in the root. Debian 12's own qemu-user 7.2 crashes
# Wine's desktop process as the first window comes up and spends about 50 s of processor time on each start.
emulator=$root/emulator/qemu-i386
# i386 ELF executables (and shared objects run as programs) go to the emulator; F: it is opened once, here.
registration=":qemu-i386:M::\\x7fELF\\x01\\x01\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x02\\x00\\x03\\x00:\\xff\\xff\\xff\\xff\\xff\\xfe\\xfe\\x00\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xfe\\xff\\xff\\xff:$emulator:F"
# The Wine packages and the X libraries libwine only recommends but needs for a window.
wanted=(wine32:i386 libwine:i386 libxrender1:i386 libxrandr2:i386 libxi6:i386 libxcursor1:i386 libxfixes3:i386
        libxinerama1:i386 libxcomposite1:i386 libfreetype6:i386 libfontconfig1:i386)
apt=(apt-get -qq -o DPkg::Lock::Timeout=300)
# What changes the machine (the download's architecture, the binfmt_misc registration) asks for root.
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
# What the boot would register or start and no step needs: each costs the emulator minutes (media, Vulkan, the
# browser's registration, the sound server's driver).
unused=winegstreamer,wineqtdecoder,winevulkan,quartz,qcap,qedit,devenum,mp3dmod,iexplore.exe,winepulse.drv,winealsa.drv

log() { echo "wine32: $*"; }
write_as_root() { echo "$1" | "${as_root[@]}" tee "$2" >/dev/null; }
fail() { echo "wine32: $*" >&2; exit 1; }

# Fetches qemu-user from bookworm-backports, on the mirror the machine takes bookworm from, through an apt
# configuration of its own (the machine's sources and lists stay as they are); unpacks its i386 emulator into the root.
download_emulator() {
  local private=$state-backports mirror
  mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' 'Codename: bookworm' 'Component: main' |
           head -1)
  [ -n "$mirror" ] || fail "the machine takes no bookworm main packages from any mirror (apt sources)"
  rm -rf "$private"
  mkdir -p "$private/lists/partial" "$private/cache/archives/partial"
  chmod 777 "$private"  # apt's download user writes there
  echo "deb $mirror bookworm-backports main" >"$private/sources.list"
  local own=(-o Dir::Etc::SourceList="$private/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o Dir::State::Lists="$private/lists" -o Dir::Cache="$private/cache")
  "${apt[@]}" "${own[@]}" update || fail "cannot read bookworm-backports' package lists"
  (cd "$private" && "${apt[@]}" "${own[@]}" download qemu-user/bookworm-backports 2>&1 | grep -v 'unsandboxed') || true
  local package
  package=$(find "$private" -maxdepth 1 -name 'qemu-user_*.deb' | head -1)
  [ -n "$package" ] || fail "could not download qemu-user from bookworm-backports"
  mkdir -p "$private/x" "$(dirname "$emulator")"
  dpkg -x "$package" "$private/x"
  cp "$private/x/usr/bin/qemu-i386" "$emulator"
  rm -rf "$private"
  log "emulator: $("$emulator" --version | head -1)"
}

added_architecture=""
remove_architecture() {
  [ -n "$added_architecture" ] || return 0
  "${as_root[@]}" dpkg --remove-architecture i386 || log "could not remove the i386 architecture"
  "${as_root[@]}" "${apt[@]}" update || true
  added_architecture=""
}

# Downloads the i386 packages with the i386 architecture added only for the download, then unpacks them.
unpack_root() {
  local download=$state-debs
  rm -rf "$root" "$download"
  mkdir -p "$download"
  chmod 777 "$download"  # apt's download user writes there
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    # A bound that ends the setup meanwhile must not leave the architecture behind.
    trap 'remove_architecture; exit 143' TERM INT
    "${as_root[@]}" dpkg --add-architecture i386
    added_architecture=1
  fi
  local status=0
  (
    set -e
    "${as_root[@]}" "${apt[@]}" update
    mapfile -t packages < <(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
      --no-replaces --no-enhances "${wanted[@]}" | grep -v '^[ <]' | grep ':i386$' | sort -u)
    cd "$download"
    # zlib1.dll comes from the mingw-w64 zlib, which is architecture-independent.
    "${apt[@]}" download "${packages[@]}" libz-mingw-w64 2>&1 | grep -v 'unsandboxed' || true
  ) || status=$?
  remove_architecture
  trap - TERM INT
  [ "$status" -eq 0 ] || fail "downloading the i386 packages failed ($status)"
  download_emulator
  local count=0
  for deb in "$download"/*.deb; do
    dpkg -x "$deb" "$root"
    count=$((count + 1))
  done
  [ -x "$root/usr/lib/wine/wine" ] || fail "no 32-bit Wine among the $count packages"
  rm -rf "$download"
  # As libwine's install script does: the mingw zlib, marked as Wine's own builtin DLL.
  for arch in i686:i386 x86_64:x86_64; do
    local in=$root/usr/${arch%%:*}-w64-mingw32/lib/zlib1.dll
    local out=$root/usr/lib/i386-linux-gnu/wine/${arch##*:}-windows/zlib1.dll
    mkdir -p "$(dirname "$out")"
    { head -c 64 "$in"; printf '%b' 'Wine builtin DLL\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0'; tail -c +97 "$in"; } >"$out"
  done
  # The emulator looks for every path under the root first: without these folders there it finds the machine's fonts
  # and font configuration (Wine's own fonts come with the 64-bit Wine); the 32-bit font cache is kept in the root.
  rm -rf "$root/usr/share/fonts" "$root/usr/share/wine/fonts" "$root/etc/fonts"
  mkdir -p "$root/var/cache/fontconfig"
  # Its own library cache, so the emulated loader never mixes in the machine's 32-bit libraries.
  mkdir -p "$root/etc"
  printf '%s\n' /lib/i386-linux-gnu /usr/lib/i386-linux-gnu /lib /usr/lib >"$root/etc/ld.so.conf"
  ldconfig -r "$root"
  # Debian's wineserver script would start the 64-bit server, which cannot serve 32-bit clients.
  printf '#!/bin/sh\nexec "%s" "$@"\n' "$root/usr/lib/wine/wineserver32" >"$root/usr/lib/wine/wineserver"
  chmod +x "$root/usr/lib/wine/wineserver"
  log "unpacked $count packages into $root"
  touch "$root/.complete"
}

registered_emulator() { sed -n 's/^interpreter //p' "$binfmt/qemu-i386"; }

register_emulator() {
  [ -x "$emulator" ] || fail "$emulator missing (setup unpacks it)"
  if [ ! -e "$binfmt/register" ]; then
    "${as_root[@]}" mount -t binfmt_misc binfmt_misc "$binfmt" || fail "cannot mount binfmt_misc"
    touch "$state/binfmt-mounted"
  fi
  local entry=$binfmt/qemu-i386
  # One left by a session that was killed names an emulator that is gone: it would make every i386 start fail.
  if [ -e "$entry" ] && [ ! -x "$(registered_emulator)" ]; then
    write_as_root -1 "$entry" || fail "cannot remove the stale registration $entry"
  fi
  if [ ! -e "$entry" ]; then
    write_as_root "$registration" "$binfmt/register" || fail "cannot register the emulator with binfmt_misc"
    touch "$state/binfmt-registered"
  fi
  [ "$(registered_emulator)" = "$emulator" ] ||
    fail "i386 programs go to another emulator ($(registered_emulator)); remove $entry first"
}

load_env() {
  [ -f "$state/env" ] || fail "not set up in $state"
  # shellcheck disable=SC1091
  source "$state/env"
}

stop_session() {
  if [ -f "$state/env" ]; then
    (load_env && timeout 60 "$WINESERVER" -k 2>/dev/null) || true
  fi
  # A process that was starting as the server went lost its server and would linger: every process of the session
  # runs a program from this session's own root.
  local pid
  for pid in $(pgrep -f "^$emulator $root/" || true); do kill -9 "$pid" 2>/dev/null || true; done
  if [ -f "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
    rm -f "$state/xvfb.pid"
  fi
  if [ -f "$state/binfmt-registered" ]; then
    write_as_root -1 "$binfmt/qemu-i386" 2>/dev/null || log "could not remove the binfmt_misc registration"
    rm -f "$state/binfmt-registered"
  fi
  if [ -f "$state/binfmt-mounted" ]; then
    "${as_root[@]}" umount "$binfmt" 2>/dev/null || true
    rm -f "$state/binfmt-mounted"
  fi
}

case "$command" in
  unpack)
    started=$SECONDS
    [ -f "$root/.complete" ] || unpack_root
    log "Wine in place after $((SECONDS - started)) s"
    ;;
  setup)
    [ -d "$state" ] && stop_session
    rm -rf "$state"
    mkdir -p "$state"
    started=$SECONDS
    [ -f "$root/.complete" ] || unpack_root
    log "Wine in place after $((SECONDS - started)) s"
    register_emulator
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$state/display" >"$state/xvfb.log" 2>&1 &
    echo $! >"$state/xvfb.pid"
    for _ in $(seq 100); do [ -s "$state/display" ] && break; sleep 0.1; done
    [ -s "$state/display" ] || fail "Xvfb did not start: $(cat "$state/xvfb.log")"
    cat >"$state/env" <<ENV
export QEMU_LD_PREFIX="$root"
export WINEARCH=win32
export WINEPREFIX="$state/prefix"
export WINELOADER="$root/usr/lib/wine/wine"
export WINESERVER="$root/usr/lib/wine/wineserver"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;$unused=d"
export DISPLAY=":$(tr -d '\n' <"$state/display")"
ENV
    load_env
    mkdir -p "$WINEPREFIX"
    # One server for the whole session: the prefix's services stay up between the programs.
    "$WINESERVER" -p </dev/null >/dev/null 2>&1
    bound=${SONDRAL_WINE32_BOOT_SECONDS:-600}
    booting=$SECONDS
    # The wineboot we start only waits for the one that fills the prefix, and under the emulator it may crash or
    # give up waiting ("boot event wait timed out") meanwhile: the boot is over when no wineboot runs any more.
    timeout "$bound" "$WINELOADER" wineboot.exe --init >"$state/wineboot.log" 2>&1 || true
    while pgrep -f "^$emulator $root/usr/lib/wine/wine .*wineboot.exe" >/dev/null; do
      [ $((SECONDS - booting)) -lt "$bound" ] || fail "the prefix did not boot within $bound s"
      sleep 2
    done
    [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ] ||
      fail "the prefix is incomplete: $(tail -5 "$state/wineboot.log")"
    log "win32 prefix booted after $((SECONDS - started)) s"
    ;;
  run)
    load_env
    program=$1
    shift
    [ -f "$program" ] || fail "missing program: $program (build the release tree first)"
    # Through a file: a program started by the tested one would keep a pipe, and ctest, waiting.
    output=$(mktemp "$state/run.XXXXXX")
    status=0
    "$WINELOADER" "$program" "$@" >"$output" 2>&1 || status=$?
    cat "$output"
    rm -f "$output"
    exit "$status"
    ;;
  teardown)
    stop_session
    ;;
  *)
    echo "usage: $0 setup|run|teardown STATE ..." >&2
    exit 2
    ;;
esac
