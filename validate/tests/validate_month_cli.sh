#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# validate_month refusing what it cannot believe, before any comparison:
# unknown option values, a FIFO, a table without its footer, and a run of
# --run-kov3 that hangs (ended by --timeout) or is stopped by a signal; the
# scratch directory of the run is removed either way.
#
# Usage: validate_month_cli.sh VALIDATE_MONTH TERM_FILE_DIR
# Exit status 0: passed; 1: failed.
set -u
tool=$(realpath -e -- "$1") || { echo "FAIL: no program $1"; exit 1; }
terms=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/validate-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
failed=0

fail() { echo "FAIL: $*"; failed=1; }

# expect STATUS PATTERN ARGS...: the status and a message on standard error.
expect() {
    local status=$1 pattern=$2
    shift 2
    TMPDIR=$work/tmp timeout 20 "$tool" "$@" > "$work/out" 2> "$work/err" < /dev/null
    local got=$?
    ((got == status)) || fail "$* gave status $got, not $status: $(cat "$work/err")"
    grep -Eq -- "$pattern" "$work/err" || fail "$*: no /$pattern/ in: $(cat "$work/err")"
}

# A hanging program for --run-kov3.
printf '#!/bin/sh\nexec sleep 30\n' > "$work/hangs"
chmod +x "$work/hangs"
mkfifo "$work/fifo.KOV"
printf '\r\nVantrel for Mar 1998\r\n\r\nMar.  1\r\n' > "$work/cut.KOV"

expect 2 'delta-t takes program, observed or both, not "physical"' \
    "$work/cut.KOV" --delta-t physical
expect 2 'model takes program, physical or both, not "observed"' "$work/cut.KOV" --model observed
expect 2 'timeout needs' --run-kov3 "$work/hangs" --month 3 --year 1998 --timeout 0
expect 2 'fifo.KOV: is not a regular file' "$work/fifo.KOV"
expect 2 'cut.KOV:5: the table ends before its footer is complete' "$work/cut.KOV"
expect 2 'did not end within 1 s and was killed' \
    --run-kov3 "$work/hangs" --month 3 --year 1998 --terms "$terms" --timeout 1
[[ -z $(ls -A "$work/tmp") ]] || fail "a timed-out run left $(ls -A "$work/tmp")"

TMPDIR=$work/tmp "$tool" --run-kov3 "$work/hangs" --month 3 --year 1998 --terms "$terms" \
    > /dev/null 2> "$work/err" &
tool_pid=$!
for _ in $(seq 100); do
    [[ -n $(ls -A "$work/tmp") ]] && break
    sleep 0.05
done
[[ -n $(ls -A "$work/tmp") ]] || fail "the run made no scratch directory"
kill -TERM "$tool_pid"
wait "$tool_pid"
status=$?
((status == 143)) || fail "SIGTERM during the run gave status $status, not 143"
[[ -z $(ls -A "$work/tmp") ]] || fail "a stopped run left $(ls -A "$work/tmp")"

((failed == 0)) && echo "PASS: refusals, timeout and stop, scratch removed"
exit "$failed"
