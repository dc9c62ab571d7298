#!/bin/sh
# Runs one part of a test program: its test functions, in the order the
# program lists them (-functions), are dealt out in turn to COUNT parts, and
# this one runs those dealt to PART. The rows of each FUNCTION named here are
# dealt out one by one instead, as FUNCTION:TAG (-datatags). ctest runs a
# suite made with orv_add_test's PARTS so, as several tests side by side
# (tests/CMakeLists.txt): every function and row of the program runs in
# exactly one part, those added later too, with nothing to list anywhere.
# -datatags calls the _data functions without initTestCase: a function whose
# rows come from what initTestCase makes is not one to name here.
# A listing it cannot deal is refused before anything runs: a row of a named
# function with an empty tag, a tag used twice in one function (QtTest runs
# the first of them), one QtTest would not read back from function:tag (one
# starting with ":"), a line it cannot read. And a part in which QtTest did
# not find a row it was given fails: QtTest says so on standard error, skips
# the rest of the part and exits 0.
# Options after "--" go to the program before the functions (-v2, -o ...).
# Usage: run-part.sh build-test/bin/tst_name PART/COUNT [FUNCTION...] [-- OPTION...]
#        (inside run-isolated.sh, which gives it the tests' environment)
set -u
if [ $# -lt 2 ]; then
    echo "usage: $0 program part/count [function...] [-- option...]" >&2
    exit 2
fi
program=$1
given=$2
part=${given%%/*}
count=${given#*/}
shift 2
case "$part" in '' | *[!0-9]*) part=0 ;; esac
case "$count" in '' | *[!0-9]*) count=0 ;; esac
case "$given" in */*) ;; *) count=0 ;; esac
if [ "$part" -lt 1 ] || [ "$part" -gt "$count" ]; then
    echo "run-part.sh: not one of the parts: $given (part/count, each from 1)" >&2
    exit 2
fi
spread=
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    spread="$spread $1"
    shift
done
[ $# -gt 0 ] && shift
# "$@" holds the options now; this part's items follow them.

name=$(basename -- "$program")
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
# One run of the program lists what there is: with rows to deal out, every
# function with each of its rows ("class function tag", a function without
# rows alone), else the functions ("function()").
listing=-functions
[ -n "$spread" ] && listing=-datatags
list=$("$program" "$listing") || {
    echo "run-part.sh: $name $listing failed" >&2
    exit 1
}

# One item a line: a function, or a function's row as function:tag (a tag
# is whatever follows the function's name, spaces included).
items=$(printf '%s\n' "$list" | awk -v spread="$spread" -v part="$part" -v count="$count" -v name="$name" \
                                      -v tags="$([ -n "$spread" ] && echo 1)" '
function say(text) { print "run-part.sh: " name ": " text > "/dev/stderr"; failed = 1 }
function deal(item) { if (dealt++ % count == part - 1) print item }
# QtTest takes function:tag apart at the first ":" that is not part of a "::".
function readsBack(f, t,   item, n, at) {
    item = f ":" t
    n = length(item)
    for (at = 1; at <= n; at++) {
        if (substr(item, at, 1) != ":") continue
        if (substr(item, at + 1, 1) == ":") { at++; continue }
        return substr(item, 1, at - 1) == f && substr(item, at + 1) == t
    }
    return 0
}
BEGIN { split(spread, list, " "); for (i in list) rows[list[i]] = 1 }
$0 == "" { next }
!tags { sub(/\(\)$/, ""); order[++functions] = $0; known[$0] = 1; next }
# Every line is "class function [tag]": another one is a tag broken over lines.
testClass == "" { testClass = substr($0, 1, index($0, " ")) }
testClass == " " || substr($0, 1, length(testClass)) != testClass {
    say("a line of the listing is not \"class function tag\" (a line break in a tag?): " $0); next
}
{
    rest = substr($0, index($0, " ") + 1)
    space = index(rest, " ")
    function_ = space ? substr(rest, 1, space - 1) : rest
    tag = space ? substr(rest, space + 1) : ""
    if (!(function_ in known)) { order[++functions] = function_; known[function_] = 1 }
    if (!(function_ in rows) || !space) next
    if (index(tag, " __global__ ")) { say(function_ " has global data tags: its rows are not dealt out"); next }
    if (tag == "") { say(function_ " has a row with an empty tag: it cannot be dealt out"); next }
    if ((function_, tag) in seen) { say(function_ " has two rows tagged \"" tag "\": QtTest would run the first twice"); next }
    seen[function_, tag] = 1
    if (!readsBack(function_, tag)) { say(function_ ": the tag \"" tag "\" is not one QtTest reads back from " function_ ":" tag); next }
    tags_[function_, ++rowCount[function_]] = tag
}
END {
    for (f in rows) if (!(f in known)) say("no test function " f)
    if (functions == 0) say("no test functions listed")
    if (failed) exit 1
    for (i = 1; i <= functions; i++) {
        f = order[i]
        if (rowCount[f] == 0) deal(f)
        for (j = 1; j <= rowCount[f]; j++) deal(f ":" tags_[f, j])
    }
    print "run-part.sh: " name " part " part " of " count ": " (int(dealt / count) + (dealt % count >= part)) \
          " of " dealt " items" > "/dev/stderr"
}') || exit 1
if [ -z "$items" ]; then
    echo "run-part.sh: nothing dealt to this part" >&2
    exit 0
fi
while IFS= read -r item; do
    set -- "$@" "$item"
done <<EOF
$items
EOF
# Standard error goes on as it comes, and into a copy read after the run.
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
exec 3>&1
{ "$program" "$@" 2>&1 1>&3 3>&-; echo $? >"$scratch/status"; } | tee "$scratch/stderr" >&2
exec 3>&-
status=$(cat "$scratch/status" 2>/dev/null)
[ -n "$status" ] || status=1
missed=$(grep -e '^Unknown testdata for function ' "$scratch/stderr")
if [ -n "$missed" ]; then
    printf '%s\n' "$missed" | sed 's/^/run-part.sh: /' >&2
    echo "run-part.sh: $name: a row dealt to this part was not found when it ran; QtTest skipped it and the rest of the part" >&2
    [ "$status" -eq 0 ] && status=1
fi
exit "$status"
