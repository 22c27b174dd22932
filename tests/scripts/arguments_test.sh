#!/usr/bin/env bash
# The scripts' own checks of what they are given: each mistake is one line naming it, exit
# status 2, before anything is installed or built; and paths are taken from where the command
# is typed.
#   tests/scripts/arguments_test.sh SOURCE_DIR
set -u
root=$1
elsewhere=$(mktemp -d)
trap 'rm -rf "$elsewhere"' EXIT
failed=0

fail() {
    echo "FAIL: $*"
    failed=1
}

# The expected words, then the command, run from a folder outside the clone.
refused() {
    local named=$1 out code
    shift
    out=$(cd "$elsewhere" && "$@" 2>&1)
    code=$?
    [ "$code" = 2 ] || fail "$*: exit status $code, not 2: $out"
    [[ "$out" == *"$named"* ]] || fail "$*: the message does not say '$named': $out"
    [ "$(printf '%s\n' "$out" | wc -l)" = 1 ] || fail "$*: more than one line: $out"
}

refused "-j needs the number of processes" bash "$root/scripts/monkey" 100 -j
refused "-j 0: the number of processes" bash "$root/scripts/monkey" 100 -j 0
refused "JOBS=abc" env JOBS=abc bash "$root/scripts/monkey" 10
refused "JOBS=0" env JOBS=0 bash "$root/scripts/test"
refused "JOBS=abc" env JOBS=abc bash "$root/scripts/play"
refused "no other option (--lang fr)" bash "$root/scripts/play" --lang fr --web
refused "--script needs a value" bash "$root/scripts/play" --script
refused "--data needs a value" bash "$root/scripts/play" --data --lang fr

# Paths given and printed are those of the folder the command was typed in.
here=$elsewhere
source "$root/scripts/common.sh"
[ "$(from_here shots)" = "$elsewhere/shots" ] || fail "from_here shots: $(from_here shots)"
[ "$(from_here /abs/shots)" = /abs/shots ] || fail "from_here /abs/shots: $(from_here /abs/shots)"
mkdir -p "$elsewhere/clone/build/tour"
here=$elsewhere/clone/build
[ "$(shown_path "$elsewhere/clone/build/tour/index.html")" = tour/index.html ] ||
    fail "shown_path from inside: $(shown_path "$elsewhere/clone/build/tour/index.html")"
here=$elsewhere/other
[ "$(shown_path "$elsewhere/clone/build/tour/index.html")" = ../clone/build/tour/index.html ] ||
    fail "shown_path from beside: $(shown_path "$elsewhere/clone/build/tour/index.html")"

exit "$failed"
