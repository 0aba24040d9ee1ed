#!/usr/bin/env bash
# Whole ranking runs on generated boards: morcst's peak memory at several board sizes,
# and its wall time on the largest beside a baseline of two sequential reads of the same
# user file plus GNU sort of the same rank lines, both measured by hyperfine in one go.
#
#   [LIST_LINES=N] bench/ranker_run.sh [BIN_DIR] [COUNTS...]
#                                   (defaults: 100, build/bin, 10000 100000 1000000)
#
# Every board has 20 title rows, a DONTRANK.DAT of LIST_LINES lines that names none of its
# users (so every candidate reads the whole list; LIST_LINES=0 leaves the file out) and the
# promotion on.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$repo/build/bin}" && pwd)
counts=("${@:2}")
((${#counts[@]})) || counts=(10000 100000 1000000)

for program in morcst dosshell make_users; do
  [[ -x $bin/$program ]] || {
    echo "no $bin/$program: build it first (cmake --preset bench && cmake --build build --target $program)" >&2
    exit 1
  }
done
if ! command -v hyperfine >/dev/null; then
  apt-get install -y hyperfine >/dev/null
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/ranker-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

crlf() { sed 's/$/\r/'; }

{
  printf '%s\n' "Bench Board" "" "" "RANKING" "Top of the page" "End of the page" 20 \
    1 2 0 5 Y Newcomer 90 100
  for row in $(seq 1 20); do
    printf '%s\n' $((row * 250)) "Title $row" $((row + 10))
  done
} | crlf >MORCST.CFG
seq 1 15 | crlf >COLORCST.DAT
seq 1 2 | crlf >>COLORCST.DAT
list_lines=${LIST_LINES:-100}
if ((list_lines > 0)); then
  for name in $(seq 1 "$list_lines"); do echo "Not A User $name"; done | crlf >DONTRANK.DAT
fi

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

echo
echo "Wall time on the board of ${counts[-1]} records:"
hyperfine --shell bash --warmup 1 --runs "${RUNS:-5}" --export-json times.json \
  -n morcst "env -u COMSPEC $bin/morcst >/dev/null" \
  -n baseline "cat USERS.DAT >/dev/null; cat USERS.DAT >/dev/null; LC_ALL=C sort -s -r -t \$'\\x01' -k1.26 ranklines.txt >/dev/null"
jq -r '.results | "ratio morcst / baseline: \(.[0].mean / .[1].mean * 100 | round / 100)"' times.json
