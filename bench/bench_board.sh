# Sourced by the ranking benchmarks: the files of their boards but the user file, which
# make_users writes. 20 title rows, the promotion on, and a DONTRANK.DAT of LIST_LINES
# lines (default 100; 0 leaves the file out) that names none of the users, so that every
# candidate is looked up in it and none is left out.

crlf() { sed 's/$/\r/'; }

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
