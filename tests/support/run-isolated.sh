#!/bin/sh
# Runs one test program with private temporary, home and XDG directories.
set -u
root=$(mktemp -d "${ORV_TEST_ROOT:-/tmp}/orvtest.XXXXXXXX") || exit 1
cleanup() { chmod -R u+rwX "$root" 2>/dev/null; rm -rf "$root"; }
trap cleanup EXIT INT TERM
for d in tmp home config data cache runtime; do mkdir -p "$root/$d"; done
chmod 700 "$root/runtime"
export TMPDIR="$root/tmp" HOME="$root/home" \
       XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
       XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
"$@"
