# Sourced by the ranking benchmarks (ranker_run.sh, dry_run_memory.sh), after they have
# set `repo`: their arguments, and the files of their boards but the user file.

# Takes the arguments [BIN_DIR] [COUNTS...] and BEFORE: sets `bin`, `counts` and `before`
# (absolute), and checks that the programs are built.
read_bench_arguments() {
  bin=$(cd "${1:-$repo/build/bin}" && pwd)
  counts=("${@:2}")
  ((${#counts[@]})) || counts=(10000 100000 1000000)
  before=${BEFORE:+$(cd "$BEFORE" && pwd)}
  for program in morcst dosshell make_users; do
    [[ -x $bin/$program ]] || {
      echo "no $bin/$program: build it first (cmake --preset bench && cmake --build build --target $program)" >&2
      exit 1
    }
  done
}

crlf() { sed 's/$/\r/'; }

# The board: 20 title rows, the promotion on, and a DONTRANK.DAT of LIST_LINES lines
# (default 100; 0 leaves the file out) that names none of the users, so that every
# candidate is looked up in it and none is left out. The user file is make_users'.

# Writes MORCST.CFG, COLORCST.DAT and DONTRANK.DAT into the current directory.
write_bench_board() {
  {
    printf '%s\n' "Bench Board" "" "" "RANKING" "Top of the page" "End of the page" 20 \
      1 2 0 5 Y Newcomer 90 100
    for row in $(seq 1 20); do
      printf '%s\n' $((row * 250)) "Title $row" $((row + 10))
    done
  } | crlf >MORCST.CFG
  seq 1 15 | crlf >COLORCST.DAT
  seq 1 2 | crlf >>COLORCST.DAT
  local list_lines=${LIST_LINES:-100}
  if ((list_lines > 0)); then
    for name in $(seq 1 "$list_lines"); do echo "Not A User $name"; done | crlf >DONTRANK.DAT
  fi
}
