#!/bin/sh
# Runs one test program with private temporary, home and XDG directories and
# the setup its build tree wrote beside the test programs (tests/CMakeLists.txt):
# test.env, the environment of every test, and test.xvfb, the tests that run
# on a private X server (run-xvfb.sh). ctest runs each suite through this
# script, and so can a developer, with the same verdict.
# Usage: run-isolated.sh build-test/bin/tst_name [test arguments...]
#        run-isolated.sh gdb --args build-test/bin/tst_name ...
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

# The test program: the first argument with a test.env beside it (the
# program itself, or the one a debugger is asked to run).
setup=
for arg in "$@"; do
    if [ -f "$(dirname -- "$arg")/test.env" ]; then
        setup=$(dirname -- "$arg")
        program=$(basename -- "$arg")
        break
    fi
done
if [ -z "$setup" ]; then
    echo "run-isolated.sh: no test.env beside $1: running without the tests' environment" >&2
else
    # One NAME=value a line, taken as it stands (no quoting, no expansion).
    while IFS= read -r line || [ -n "$line" ]; do
        case $line in
        '' | '#'*) ;;
        *=*) export "$line" ;;
        esac
    done <"$setup/test.env"
    xvfb="$(dirname -- "$0")/run-xvfb.sh"
    if [ "$(basename -- "$1")" != run-xvfb.sh ] && grep -qxF -- "$program" "$setup/test.xvfb" 2>/dev/null; then
        set -- "$xvfb" "$@"
    fi
fi
"$@"
