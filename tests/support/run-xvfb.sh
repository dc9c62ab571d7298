#!/bin/sh
# Runs one command on a private X server (Xvfb) with the xcb platform, for
# the tests that need a real X display (the D-Bus tray, window-manager
# behaviour). The server picks a free display itself (-displayfd), so such
# tests run in parallel; it ends with the command.
# Usage: run-xvfb.sh command [args...]   (inside run-isolated.sh)
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/xvfb.XXXXXXXX") || exit 1
fifo="$dir/display"
mkfifo "$fifo" || exit 1
# The server lets in only the clients with its cookie, as a display
# manager's and xvfb-run's do: a cookie for every display (a wild entry of
# MIT-MAGIC-COOKIE-1), so that a program run as root takes it for root's
# own display (and keeps a session bus there).
authority="$dir/xauthority"
{ printf '\377\377\000\000\000\000\000\022MIT-MAGIC-COOKIE-1\000\020'; head -c 16 /dev/urandom; } >"$authority" || exit 1
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 -auth "$authority" 3>"$fifo" >"$dir/log" 2>&1 &
server=$!
cleanup() { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
# The server writes its display number once it accepts clients; end of file
# without a number means it did not start.
read -r display <"$fifo"
if [ -z "${display:-}" ]; then
    echo "run-xvfb.sh: Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
fi
export DISPLAY=":$display" XAUTHORITY="$authority" QT_QPA_PLATFORM=xcb
# libxkbcommon-x11 hands strndup a buffer without a terminating zero and a
# length inside it, which ASan's strict string checks take for an overflow.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
unset WAYLAND_DISPLAY
# No GLX: the suites draw widgets only, and on a server without a GPU Qt's GLX
# integration loads Mesa's software driver, which is unloaded at exit while
# a block of its own is still held only from it: LeakSanitizer reports it.
export QT_XCB_GL_INTEGRATION=none
"$@"
