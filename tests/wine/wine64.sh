# Sourced: the 64-bit Wine, called directly. Debian's `wine` wrapper picks the 32-bit loader whenever wine32 is
# installed, and that loader cannot start on a kernel without 32-bit execution; the test tree is x86-64.
export WINELOADER=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine() { "$WINELOADER" "$@"; }
wineserver() { "$WINESERVER" "$@"; }
wineboot() { "$WINELOADER" wineboot "$@"; }
winepath() { "$WINELOADER" winepath "$@"; }
