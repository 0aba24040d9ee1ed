#!/usr/bin/env bash
# The command interpreter's SORT against GNU sort on a million rank lines, as the
# ranking program sorts RANK.DAT: descending, stable, by the text from column 26 on.
#   bench/sort_bench.sh [DOSSHELL] [LINES]
# DOSSHELL defaults to build/bin/dosshell, LINES to 1000000. Needs hyperfine (installed
# with apt-get when missing and running as root; otherwise: apt-get install hyperfine).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
dosshell=$(realpath "${1:-$root/build/bin/dosshell}")
lines=${2:-1000000}

if ! command -v hyperfine >/dev/null; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
    apt-get update -qq && apt-get install -y -qq hyperfine >/dev/null
  else
    echo "hyperfine is missing: apt-get install hyperfine" >&2
    exit 1
  fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Rank lines of about 50 bytes: a 25-character name, a 6-character points text, a
# blank, a title, CR LF. Points repeat often enough that many lines tie, as they do on
# a board.
awk -v lines="$lines" 'BEGIN {
  srand(1)
  split("Newcomer|Regular Caller|Frequent Caller|Veteran Member|Elder of the Board", titles, "|")
  for (i = 1; i <= lines; i++) {
    points = int(rand() * 50000)
    title = titles[1 + int(points / 10000)]
    printf "%-25s%06d %s\r\n", sprintf("Caller %d", int(rand() * 1000000)), points, title
  }
}' > in

# GNU sort: a field separator that never occurs makes field 1 the whole line, so
# -k1.26 is the text from column 26 to the end; -s keeps ties in input order.
gnu_sort="LC_ALL=C sort -s -r -t \$'\\x01' -k1.26 in > out.gnu"
ours="'$dosshell' /C 'SORT /R /+26 <in >out.dos'"

hyperfine --shell=bash --warmup 2 --runs 10 --export-markdown result.md \
  -n "dosshell SORT" "$ours" -n "GNU sort" "$gnu_sort"
cmp out.dos out.gnu && echo "Both give the same bytes ($(wc -c < out.dos) bytes, $lines lines)."
cat result.md
