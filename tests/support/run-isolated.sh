#!/bin/sh
# Runs one test program with private temporary, home and XDG directories and
# the environment of every test (test.env, written by tests/CMakeLists.txt
# beside the test programs): ctest runs each suite through this script, and so
# can a developer, with the same verdict.
# Usage: run-isolated.sh build-test/bin/tst_name [test arguments...]
set -u
if [ $# -eq 0 ]; then
    echo "usage: $0 program [arguments...]" >&2
    exit 2
fi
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

# One NAME=value a line, taken as it stands (no quoting, no expansion).
env_file="$(dirname "$1")/test.env"
if [ -f "$env_file" ]; then
    while IFS= read -r line || [ -n "$line" ]; do
        case $line in
        '' | '#'*) ;;
        *=*) export "$line" ;;
        esac
    done <"$env_file"
else
    echo "run-isolated.sh: no $env_file: running without the tests' environment" >&2
fi
"$@"
