#!/bin/sh
# Whole runs of tlsetup and capture, each measured as a process without the progress window, beside programs that do
# the same work by other means, by turns. Each time is the best of a few runs; memory is the largest resident set seen.
set -eu
bin=@TELLURIN_BIN@
flush=@TELLURIN_FLUSH@
examples=@TELLURIN_EXAMPLES@
tries=${TELLURIN_BENCH_TRIES:-9}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TELLURIN_ROOT="$work/root"
peak=0
: >"$work/kilobytes"

# Runs a command once and prints its time in milliseconds. With `--ours` first, the command's resident set is added
# to a file that `note_peak` reads.
once() {
    kept=/dev/null
    if [ "$1" = --ours ]; then kept=$work/kilobytes && shift; fi
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/time" "$@" >"$work/out" 2>&1 || { cat "$work/out" >&2; exit 1; }
    awk "BEGIN { printf \"%.1f\", ($(date +%s%N) - $start) / 1e6 }"
    cat "$work/time" >>"$kept"
}

# The lesser of two times, the second of which may be none yet.
lesser() {
    if [ -z "$2" ] || awk "BEGIN { exit !($1 < $2) }"; then echo "$1"; else echo "$2"; fi
}

# Runs a command `tries` times and prints the best time.
measure() {
    best=
    for _ in $(seq "$tries"); do
        ms=$(once "$@")
        best=$(lesser "$ms" "$best")
    done
    echo "$best"
}

# Runs the functions `ours` and `theirs` by turns, `tries` times each, so that both meet the same moments of a shared
# machine, and sets `best_ours` and `best_theirs` to the best time of each.
by_turns() {
    best_ours=
    best_theirs=
    for _ in $(seq "$tries"); do
        ms=$(ours)
        best_ours=$(lesser "$ms" "$best_ours")
        ms=$(theirs)
        best_theirs=$(lesser "$ms" "$best_theirs")
    done
}

note_peak() {
    while read -r kilobytes; do
        [ "$kilobytes" -le "$peak" ] || peak=$kilobytes
    done <"$work/kilobytes"
    : >"$work/kilobytes"
}

modes() {
    echo 'TLUPDATETYPE = 3'
    seq "$1" | while read -r i; do
        printf 'MODE = (\n NAME = M%07d\n COS_NAME = #CONNECT\n DEFAULT_RU_SIZE = N\n MAX_RU_SIZE_UPPER_BOUND = 1024\n' "$i"
        printf ' RECEIVE_PACING_WINDOW = 7\n MAX_NEGOTIABLE_SESSION_LIMIT = 100\n PLU_MODE_SESSION_LIMIT = 10\n'
        printf ' MIN_CONWINNERS_SOURCE = 5\n)\n'
    done
}

local_lus() {
    echo 'TLUPDATETYPE = 3'
    seq "$1" | while read -r i; do printf 'LOCAL_LU = (\n NAME = L%07d\n NAU_ADDRESS = 0\n)\n' "$i"; done
}

# The eight settings of each group, one line each, as FORMAT makes them of the group's number and the setting's name.
each_setting() {
    seq "$1" | while read -r i; do
        for name in NAME COS_NAME DEFAULT_RU_SIZE MAX_RU_SIZE_UPPER_BOUND RECEIVE_PACING_WINDOW \
            MAX_NEGOTIABLE_SESSION_LIMIT PLU_MODE_SESSION_LIMIT MIN_CONWINNERS_SOURCE; do
            # shellcheck disable=SC2059 # the format is the caller's
            printf "$2\n" "$i" "$name"
        done
    done
}

sql_inserts() {
    echo 'BEGIN; CREATE TABLE setting (grp TEXT, name TEXT, value TEXT);'
    each_setting "$1" "INSERT INTO setting VALUES ('M%s', '%s', '7');"
    echo 'COMMIT;'
}

aug_sets() {
    each_setting "$1" 'set /files/modes.ini/M%s/%s 7'
    echo save
}

# A fresh installation of the example, so that every type-3 run changes the same configuration.
install() {
    rm -rf "$TELLURIN_ROOT"
    "$bin/tlsetup" --no-window "$examples/branch-office.rsp" >/dev/null
}


modes 1000 >"$work/modes1000.rsp"
modes 10 >"$work/modes10.rsp"
local_lus 1000 >"$work/lus1000.rsp"
local_lus 8000 >"$work/lus8000.rsp"
sql_inserts 1000 >"$work/inserts.sql"
aug_sets 1000 >"$work/sets.aug"
mkdir -p "$work/aug" "$work/flushed/C"

install
ours() { once --ours "$bin/tlsetup" --no-window "$work/modes1000.rsp"; }
theirs() { once sh -c "rm -f '$work/settings.db' && sqlite3 '$work/settings.db' <'$work/inserts.sql'"; }
by_turns && note_peak
tlsetup_1000=$best_ours
sqlite_1000=$best_theirs
ours() { once --ours "$bin/capture" 'C:\TLLIB\BRANCH'; }
theirs() { once sqlite3 "$work/settings.db" 'SELECT * FROM setting;'; }
by_turns && note_peak
capture_1000=$best_ours
sqlite_print=$best_theirs
augeas_1000=$(measure sh -c ": >'$work/aug/modes.ini' && augtool -r '$work/aug' -A -t 'Puppet incl /modes.ini' <'$work/sets.aug'")
install
ours() { once --ours "$bin/tlsetup" --no-window "$work/modes10.rsp"; }
theirs() { once "$flush" "$work/flushed"; }
by_turns && note_peak
tlsetup_10=$best_ours
flush_four=$best_theirs
install
lus_1000=$(measure --ours sh -c "'$bin/tlsetup' --no-window '$work/lus1000.rsp' && '$bin/capture' 'C:\\TLLIB\\BRANCH'") && note_peak
install
lus_8000=$(measure --ours sh -c "'$bin/tlsetup' --no-window '$work/lus8000.rsp' && '$bin/capture' 'C:\\TLLIB\\BRANCH'") && note_peak

ratio() { awk "BEGIN { printf \"%.2f\", $1 / ($2 > 0 ? $2 : 1) }"; }
verdict() { awk "BEGIN { print ($1 <= $2) ? \"reached\" : \"missed\" }"; }

printf '%-58s %9s %9s %7s %s\n' work ms peer-ms ratio 'must reach'
row() { printf '%-58s %9s %9s %7s %s (%s)\n' "$1" "$2" "$3" "$(ratio "$2" "$3")" "$4" "$(verdict "$(ratio "$2" "$3")" "$5")"; }
row 'tlsetup, 1,000 MODE groups, against sqlite3 inserting' "$tlsetup_1000" "$sqlite_1000" 'at most 1' 1
row 'tlsetup, 1,000 MODE groups, against augtool setting' "$tlsetup_1000" "$augeas_1000" 'at most 0.05' 0.05
row 'tlsetup, 10 MODE groups, against four flushed 50 KB files' "$tlsetup_10" "$flush_four" 'at most 2' 2
row 'capture of the 1,000, against sqlite3 printing' "$capture_1000" "$sqlite_print" 'at most 2' 2
row 'apply and record 8,000 local LUs, against 1,000' "$lus_8000" "$lus_1000" 'at most 10' 10
printf '%-58s %9s KiB, must stay under 16384 (%s)\n' 'peak memory of the tellurin runs' "$peak" \
    "$(verdict "$peak" 16384)"
