#!/usr/bin/env bash
# Whole ranking runs on generated boards: morcst's peak memory at several board sizes,
# and its wall time on the largest beside a baseline of two sequential reads of the same
# user file plus GNU sort of the same rank lines, all measured by hyperfine in one go.
#
#   [LIST_LINES=N] [RUNS=N] [BEFORE=DIR] [PHASES=N] bench/ranker_run.sh [BIN_DIR] [COUNTS...]
#                                   (defaults: 100, 5, none, 0, build/bin, 10000 100000 1000000)
#
# Every board has 20 title rows, a DONTRANK.DAT of LIST_LINES lines that names none of its
# users (so every candidate is looked up in it and none is left out; LIST_LINES=0 leaves
# the file out) and the promotion on. Two runs are timed: the first run on a fresh copy of the user
# file, where most levels change, and the nightly run after it, where every level is
# already right. BEFORE names the bin directory of another build (the same programs built
# from an earlier commit): its two runs are timed beside these, and both builds must leave
# the same user file and display screen (but for the page headers' date and time).
# PHASES=N then makes N more runs of each kind (of each build) and times their phases from
# the system calls that bound them, seen through perf's tracepoints, which slow a run far
# less than strace does.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
source "$repo/bench/ranking_support.sh"
read_bench_arguments "$@"
if ! command -v hyperfine >/dev/null; then
  apt-get install -y hyperfine >/dev/null
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/ranker-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

write_bench_board

# The interpreter for the measuring runs: it keeps the unsorted rank lines for the
# baseline and, at the last command, notes morcst's own peak resident size.
cat >interpreter <<EOF
#!/bin/sh
case "\$2" in
  SORT*) cp RANK.DAT ranklines.txt ;;
  "DEL RANK2.DAT") sed -n 's/^VmHWM:[[:space:]]*//p' /proc/\$PPID/status >peak.txt ;;
esac
exec "$bin/dosshell" "\$@"
EOF
chmod +x interpreter

echo "| Records | User file | Ranked | morcst peak resident |"
echo "|---|---|---|---|"
for count in "${counts[@]}"; do
  "$bin/make_users" USERS.DAT --count "$count"
  COMSPEC=$work/interpreter "$bin/morcst" >/dev/null
  echo "| $count | $(du -h --apparent-size USERS.DAT | cut -f1) | $(wc -l <ranklines.txt) | $(cat peak.txt) |"
done

# The largest board as generated, and as the first run leaves it.
"$bin/make_users" USERS.fresh --count "${counts[-1]}"
cp USERS.fresh USERS.DAT
env -u COMSPEC "$bin/morcst" >/dev/null
cp USERS.DAT USERS.ranked

# The display screen without the date and time of its page headers.
screen_body() { sed -E 's/[0-9]{2}-[0-9]{2}-[0-9]{4}/MM-DD-YYYY/; s/[0-9]{2}:[0-9]{2}:[0-9]{2}/HH:MM:SS/' RANKING.BBS; }
if [[ -n $before ]]; then
  cp USERS.fresh USERS.DAT
  env -u COMSPEC "$before/morcst" >/dev/null
  screen_body >before.bbs
  cmp USERS.DAT USERS.ranked
  cp USERS.ranked USERS.DAT
  env -u COMSPEC "$bin/morcst" >/dev/null
  screen_body | cmp - before.bbs
  echo
  echo "Both builds leave the same USERS.DAT and RANKING.BBS."
fi

# Each run starts after a copy of its user file and a sync: the copy's own writes to the
# disk would otherwise go on during the run and lengthen its one wait for the disk, the
# display screen's sync, which on a board does not follow a rewrite of the user file.
runs=()
add_runs() {  # NAME BIN_DIR
  runs+=(--prepare "cp USERS.fresh USERS.DAT && sync" -n "first run$1" "env -u COMSPEC $2/morcst >/dev/null")
  runs+=(--prepare "cp USERS.ranked USERS.DAT && sync" -n "nightly run$1" "env -u COMSPEC $2/morcst >/dev/null")
}
add_runs "" "$bin"
[[ -z $before ]] || add_runs " (before)" "$before"
runs+=(--prepare "cp USERS.ranked USERS.DAT && sync" -n baseline
  "cat USERS.DAT >/dev/null; cat USERS.DAT >/dev/null; LC_ALL=C sort -s -r -t \$'\\x01' -k1.26 ranklines.txt >/dev/null")

echo
echo "Wall time on the board of ${counts[-1]} records:"
hyperfine --shell bash --warmup 1 --runs "${RUNS:-5}" --export-json times.json "${runs[@]}"
jq -r '.results | (.[-1].mean) as $floor | .[:-1][] |
  "ratio \(.command) / baseline: \(.mean / $floor * 100 | round / 100)"' times.json

# The phases of one run, in seconds: the system calls that end each phase as the run
# makes them on this board (the opens after the sort: RANK2.DAT counted, its first line
# read, USERS.DAT for the promotion, RANK2.DAT for the screen).
phases() {  # BIN_DIR USER_FILE
  cp "$2" USERS.DAT && sync
  perf record -q -o phases.data -e 'syscalls:sys_enter_execve,syscalls:sys_enter_exit_group' \
    -e 'syscalls:sys_enter_openat,syscalls:sys_enter_rename,syscalls:sys_exit_rename' \
    -e 'syscalls:sys_enter_fsync,syscalls:sys_exit_fsync' -- env -u COMSPEC "$1/morcst" >/dev/null 2>&1
  perf script -i phases.data -F comm,time,event 2>/dev/null | awk '
    { sub(":", "", $2); time = $2; event = $3; sub("syscalls:sys_", "", event); sub(":", "", event) }
    NR == 1 { start = time }
    $1 == "morcst" && event == "enter_rename" && !scanned { scanned = time }
    $1 == "dosshell" && event == "enter_exit_group" && !sorted { sorted = time }
    $1 == "morcst" && sorted && event == "enter_openat" { opens[++opened] = time }
    $1 == "morcst" && event == "enter_fsync" && !syncing { syncing = time }
    $1 == "morcst" && event == "exit_fsync" && !synced { synced = time }
    $1 == "morcst" && event == "exit_rename" { renamed = time }
    { end = time }
    END {
      printf "| %.3f | %.3f | %.3f | %.3f | %.3f | %.3f | %.3f | %.3f | %.3f |\n", scanned - start,
        sorted - scanned, opens[2] - opens[1], opens[4] - opens[2], syncing - opens[4], synced - syncing,
        renamed - synced, end - renamed, end - start
    }'
}
if ((${PHASES:-0} > 0)); then
  echo
  echo "Phases of each run, seconds: the scan, the stand-in's SORT (from RANK.DAT in place to"
  echo "its exit), the check of RANK2.DAT's line count, the promotion, the display screen"
  echo "written, synced and put in place, the two DELs, the whole run:"
  echo
  echo "| run | scan | SORT | count | promotion | screen | sync | rename | DELs | whole |"
  echo "|---|---|---|---|---|---|---|---|---|---|"
  for ((round = 1; round <= PHASES; ++round)); do
    for build in "$bin" ${before:+"$before"}; do
      name=$([[ $build == "$bin" ]] && echo "" || echo " (before)")
      echo "| first run$name $(phases "$build" USERS.fresh)"
      echo "| nightly run$name $(phases "$build" USERS.ranked)"
    done
  done
fi
