#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program in a real terminal: tmux runs it in an 80x25 window in a
# directory holding only the term files, types the month and the year, and
# ends the sweep one of these ways:
#   key      a 200-character wrong answer first, then an arrow key during the
#            sweep; Enter at the end screen
#   ctrl_c   Ctrl-C during the sweep (a key, not a signal, while sweeping)
#   sigterm  SIGTERM to the program during the sweep (no Enter is waited for)
#   sigusr1  SIGUSR1 during the sweep, a stop signal like SIGTERM
#   xfsz     a file-size limit of 4 KiB, less than the table: the write fails
#            (status 1), the previous table is kept
#   tstp     SIGTSTP from outside during the sweep: while stopped the terminal
#            reads lines again; after fg the sweep's key mode is back, so a
#            key still ends the sweep
#   tee      the program's output piped through tee into a log, the month
#            swept to its end: the prompts and "Press enter." must still reach
#            the screen
# Each way the table file must end with the footer, its last two lines saying
# after which minute the search ended early (xfsz: the previous table is kept
# whole), `stty -g` must read the same before and after, and the scroll
# region must be the whole window again; the key ways end with status 0, name
# the table file on the end screen and leave the credits on the screen, the
# signals end with 128 + n.
#
# Usage: terminal_session.sh KOV3_BINARY TERM_FILE_DIR CASE
# Exit status 0: passed; 1: failed; 77: skipped (no tmux).
set -u

program=$(realpath -e -- "$1" 2>/dev/null) || { echo "FAIL: program $1 does not exist"; exit 1; }
term_dir=$2
case_name=$3
timeout_s=${TERMINAL_SESSION_TIMEOUT:-60}

table=Mar1998.KOV
footer=("" "" "Predictions are accurate to within one minute." \
        "This file was created by KOV3.EXE." "See KOV2.DOC for more information.")

if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed"
    exit 77
fi
case $case_name in
    key|ctrl_c|sigterm|sigusr1|xfsz|tstp|tee) ;;
    *) echo "FAIL: unknown case '$case_name' (key, ctrl_c, sigterm, sigusr1, xfsz, tstp or tee)"; exit 1 ;;
esac
[[ -x $program ]] || { echo "FAIL: program $program is not an executable file"; exit 1; }
for f in planets.ndx planets.dat; do
    [[ -f $term_dir/$f ]] || { echo "FAIL: term file $term_dir/$f is missing"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-terminal.XXXXXX")
run=$work/run
mkdir "$run"
cp "$term_dir/planets.ndx" "$term_dir/planets.dat" "$run/"
limit=
if [[ $case_name == xfsz ]]; then
    printf 'previous table\r\n' > "$run/$table"
    limit='ulimit -f 4;'
fi
socket=$work/tmux.socket
tmx() { tmux -S "$socket" "$@"; }

cleanup() {
    tmx kill-server >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL ($case_name): $*"
    echo "--- screen ---"
    tmx capture-pane -p -t vantrel 2>/dev/null
    echo "--------------"
    exit 1
}

# The window has no status line, so the pane is the whole 80x25 window.
cat > "$work/tmux.conf" <<'CONF'
set -g status off
set -g remain-on-exit on
CONF

# The pane's shell: the terminal modes before and after, the program's exit
# status, and the program's process id (the inner sh becomes the program).
# One worker thread keeps the month's sweep long enough (most of a second)
# for a key or a signal sent while it runs to arrive before it ends. With job
# control (set -m) the program runs in a process group of its own, as from
# an interactive shell, so that SIGTSTP stops it; when it has stopped, the
# shell waits for the test's word and continues it with fg.
# The line that runs the program, as pane.sh holds it; with tee its status is
# the program's, not tee's.
program_line="sh -c '$limit echo \$\$ > \"$work/program.pid\"; VANTREL_THREADS=1 exec \"\$0\"' '$program'"
if [[ $case_name == tee ]]; then
    program_line="$program_line | tee '$work/log'; status=\${PIPESTATUS[0]}; (exit \$status)"
fi
cat > "$work/pane.sh" <<PANE
set -m
cd '$run' || exit 1
stty -g > '$work/stty.before'
$program_line
status=\$?
while ((status == 128 + 20)); do
    until [[ -e '$work/resume' ]]; do sleep 0.02; done
    rm -f '$work/resume'
    fg >/dev/null
    status=\$?
done
echo \$status > '$work/status.tmp'
stty -g > '$work/stty.after'
mv '$work/status.tmp' '$work/status'
sleep $((timeout_s * 2))
PANE

screen() { tmx capture-pane -p -t vantrel; }

# Waits until the screen holds a line matching the extended regular expression.
wait_for_screen() {
    local pattern=$1 deadline=$((SECONDS + timeout_s))
    while ((SECONDS < deadline)); do
        screen | grep -Eq -- "$pattern" && return 0
        [[ -e $work/status ]] &&
            fail "the program ended (status $(cat "$work/status")) before the screen showed /$pattern/"
        sleep 0.1
    done
    fail "the screen did not show /$pattern/ within ${timeout_s}s"
}

wait_for_file() {
    local file=$1 deadline=$((SECONDS + timeout_s))
    while ((SECONDS < deadline)); do
        [[ -e $file ]] && return 0
        sleep 0.1
    done
    fail "$2 within ${timeout_s}s"
}

# The sweep is polling the keyboard once a time display or an event line
# (nine blanks, hh:mm) shows a minute after 00:00 of day 1: the first poll
# comes after the first minute. A key sent earlier would meet the terminal
# still in line mode, where Ctrl-C is a signal. The console header may have
# scrolled away by then, so only the progress lines are looked for.
wait_for_sweep() {
    local deadline=$((SECONDS + timeout_s)) now
    while ((SECONDS < deadline)); do
        now=$(screen)
        grep -E '^ {9}[ 0-9][0-9]:[ 0-9][0-9]' <<<"$now" | grep -Evq '^ {9} 0: 0 *$' && return 0
        grep -q '^Start Time : ' <<<"$now" && fail "the sweep ended before it could be interrupted"
        [[ -e $work/status ]] && fail "the program ended (status $(cat "$work/status")) before the sweep ran"
        sleep 0.02
    done
    fail "the sweep showed no time after 00:00 within ${timeout_s}s"
}

# The footer's last two lines (author and web site) have no fixed text; the
# five before them do.
check_table_ends_with_footer() {
    [[ -f $run/$table ]] || fail "no table file $table was written"
    local -a lines
    mapfile -t lines < <(tr -d '\r' < "$run/$table")
    local n=${#lines[@]} first=$(( ${#lines[@]} - 7 ))
    ((first >= 0)) || fail "the table has only $n lines"
    local i
    for i in "${!footer[@]}"; do
        [[ ${lines[$((first + i))]} == "${footer[$i]}" ]] ||
            fail "table line $((first + i + 1)) is '${lines[$((first + i))]}', the footer has '${footer[$i]}'"
    done
    [[ $(tail -c 2 "$run/$table" | od -An -c | tr -d ' ') == '\r\n' ]] ||
        fail "the table's last line does not end with CR LF"
}

check_cut_short() {
    ! tr -d '\r' < "$run/$table" | grep -q '^Mar\. 31$' ||
        fail "the table reaches day 31: the sweep ran to the end instead of stopping early"
}

# The last two lines of a table cut short: after which minute the search
# ended (on the day of the body's last day line) and what the times rest on.
check_footer_says_stopped() {
    local -a lines
    mapfile -t lines < <(tr -d '\r' < "$run/$table")
    local n=${#lines[@]}
    local stop=${lines[$((n - 2))]} times=${lines[$((n - 1))]}
    [[ $stop =~ ^The\ search\ ended\ early\ after\ Mar\.\ ([0-9]+)\ [0-9]{2}:[0-9]{2}\ UT\;\ later\ events\ are\ missing\.$ ]] ||
        fail "the footer's sixth line does not say the search ended early: '$stop'"
    local stop_day=${BASH_REMATCH[1]}
    local last_day
    last_day=$(printf '%s\n' "${lines[@]}" | grep -E '^Mar\. [ 0-9][0-9]$' | tail -n 1 | awk '{print $2}')
    ((stop_day == last_day)) ||
        fail "the footer says the search ended on day $stop_day, the body's last day is $last_day"
    [[ $times == *"Delta T"* && $times == *VSOP87* ]] ||
        fail "the footer's last line does not name the positions and Delta T: '$times'"
}

check_scroll_region_reset() {
    local region
    region=$(tmx display-message -p -t vantrel '#{scroll_region_upper},#{scroll_region_lower}')
    [[ $region == 0,24 ]] || fail "the scroll region is rows $region (from 0), not the whole window"
}

# Whether the terminal reads lines (icanon) or keys (-icanon) now.
input_mode() {
    stty -F "$(tmx display-message -p -t vantrel '#{pane_tty}')" -a | grep -Eo -- '-?icanon' | head -n 1
}

check_modes_kept() {
    wait_for_file "$work/stty.after" "the pane did not record the terminal modes after the run"
    cmp -s "$work/stty.before" "$work/stty.after" ||
        fail "stty -g differs: before '$(cat "$work/stty.before")', after '$(cat "$work/stty.after")'"
}

tmx -f "$work/tmux.conf" new-session -d -s vantrel -x 80 -y 25 "bash '$work/pane.sh'" ||
    fail "tmux could not start"
size=$(tmx display-message -p -t vantrel '#{pane_width}x#{pane_height}')
[[ $size == 80x25 ]] || fail "the pane is $size, not 80x25"

wait_for_screen '^Month \(1-12\) :'
if [[ $case_name == key ]]; then
    # A wrong answer of 200 characters wraps over rows 20 to 22; every row of
    # it is cleared when the month is asked again.
    tmx send-keys -t vantrel -l "$(printf 'x%.0s' {1..200})"
    tmx send-keys -t vantrel Enter
    wait_for_screen '^The month is a whole number'
    rows=$(screen | sed -n '20,22p' | tr -d ' \n')
    [[ $rows == 'Month(1-12):' ]] || fail "rows 20 to 22 still hold '$rows' after a long answer"
fi
tmx send-keys -t vantrel 3 Enter
wait_for_screen '^Year :'
tmx send-keys -t vantrel 1998 Enter
[[ $case_name == tee ]] || wait_for_sweep

if [[ $case_name == xfsz ]]; then
    wait_for_file "$work/status" "the program did not end after its table could not be written"
    status=$(cat "$work/status")
    ((status == 1)) || fail "the exit status after a failed write is $status, not 1"
    [[ $(cat "$run/$table") == $'previous table\r' ]] || fail "the previous table was not kept"
    check_modes_kept
    check_scroll_region_reset
    echo "PASS ($case_name): status 1, previous table kept, terminal modes and scroll region back"
    exit 0
fi

wait_for_file "$work/program.pid" "the program's process id was not recorded"
pid=$(cat "$work/program.pid")
case $case_name in
    key) tmx send-keys -t vantrel Up ;;
    tee) ;;  # output through a pipe sweeps too fast to be caught: the month runs to its end
    ctrl_c) tmx send-keys -t vantrel C-c ;;
    sigterm) kill -TERM "$pid" ;;
    sigusr1) kill -USR1 "$pid" ;;
    tstp)
        [[ $(input_mode) == -icanon ]] || fail "the sweep does not read keys before SIGTSTP"
        kill -TSTP "$pid"
        deadline=$((SECONDS + timeout_s))
        until [[ $(ps -o stat= -p "$pid") == T* ]]; do
            ((SECONDS < deadline)) || fail "the program did not stop on SIGTSTP"
            sleep 0.02
        done
        [[ $(input_mode) == icanon ]] || fail "while stopped the terminal was not given back"
        check_scroll_region_reset
        touch "$work/resume"
        deadline=$((SECONDS + timeout_s))
        until [[ $(input_mode) == -icanon ]]; do
            ((SECONDS < deadline)) || fail "after SIGCONT the sweep's key mode is not back"
            sleep 0.01
        done
        until [[ $(tmx display-message -p -t vantrel \
                   '#{scroll_region_upper},#{scroll_region_lower}') == 0,23 ]]; do
            ((SECONDS < deadline)) || fail "after SIGCONT the scroll region is not rows 1 to 24"
            sleep 0.01
        done
        tmx send-keys -t vantrel Up ;;
esac

if [[ $case_name == sigterm || $case_name == sigusr1 ]]; then
    wait_for_file "$work/status" "the program did not end after the signal without waiting for Enter"
    status=$(cat "$work/status")
    expected=$([[ $case_name == sigterm ]] && echo 143 || echo 138)
    ((status == expected)) || fail "the exit status after the signal is $status, not $expected"
    check_table_ends_with_footer
    check_footer_says_stopped
    check_modes_kept
    check_scroll_region_reset
    echo "PASS ($case_name): status $status, table ends with the footer, terminal modes kept"
    exit 0
fi

wait_for_screen '^Stop Time : [0-9]{2}:[0-9]{2}:[0-9]{2}'
screen | grep -Eq '^Start Time : [0-9]{2}:[0-9]{2}:[0-9]{2}' || fail "the end screen has no start time"
wait_for_screen "^Table file : $table\$"
wait_for_screen '^Press enter\.'
[[ ! -e $work/status ]] || fail "the program ended before Enter was pressed"
check_table_ends_with_footer
if [[ $case_name != tee ]]; then
    check_footer_says_stopped
    check_cut_short
fi
tmx send-keys -t vantrel Enter
wait_for_file "$work/status" "the program did not end after Enter"
status=$(cat "$work/status")
((status == 0)) || fail "the exit status is $status, not 0"
check_modes_kept
check_scroll_region_reset

credits=$(screen)
grep -q 'See KOV3.DOC for more information\.' <<<"$credits" ||
    fail "the credits screen is not on the terminal after the program ended"
last_text_row=$(grep -n '[^ ]' <<<"$credits" | tail -n 1 | cut -d: -f1)
cursor_row=$(( $(tmx display-message -p -t vantrel '#{cursor_y}') + 1 ))
((cursor_row > last_text_row)) ||
    fail "the cursor was left on row $cursor_row, not below the credits' last line (row $last_text_row)"
if [[ $case_name == tee ]]; then
    grep -q '^Month (1-12) : 3$' "$work/log" && grep -q '^Year : 1998$' "$work/log" &&
        grep -q '^Press enter\.$' "$work/log" ||
        fail "the log does not hold the prompts with their answers and \"Press enter.\""
fi
echo "PASS ($case_name): status 0, table ends with the footer, credits kept, terminal modes kept"
