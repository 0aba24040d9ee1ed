#!/usr/bin/env bash
# The bash completion offers each program's options as its --help lists them, the values
# of bbsview's --format and --color, directories after -C and files where a file goes.
#   completion_test.sh COMPLETION BIN_DIR
# Without bash-completion the test is skipped (exit 77), except in CI, where it fails.
set -u
framework=/usr/share/bash-completion/bash_completion
if [[ ! -f $framework ]]; then
  echo "bash-completion is not installed (apt-get install bash-completion)"
  [[ ${CI:-} == true ]] && exit 1
  exit 77
fi
completion=$1
bin=$2
compopt() { :; }  # there is no completion under way to set options of
source "$framework"
source "$completion"

# What completing LINE offers, sorted, on one line.
offers() {
  COMP_LINE=$1
  COMP_POINT=${#COMP_LINE}
  read -r -a COMP_WORDS <<<"$COMP_LINE"
  [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _callerstandings "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  ((${#COMPREPLY[@]} > 0)) && printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

status=0
expect() {
  local line=$1 expected=$2 got
  got=$(offers "$line")
  if [[ $got != "$expected" ]]; then
    echo "FAILED: '$line' offers '$got', not '$expected'"
    status=1
  fi
}

# The options that --help names (the usage gives dosshell's /C), and those that completing
# LINE offers, "--format=" as "--format", each set sorted on one line.
help_options() {
  "$bin/$1" --help | grep -oE -- '(^| |\[)(-[A-Za-z]\b|--[a-z-]+|/C)' | tr -d ' [' | sort -u | tr '\n' ' '
}
expect_options() {
  local line=$1 program=${1%% *} got
  got=$(offers "$line" | tr ' ' '\n' | sed 's/=$//' | grep . | sort -u | tr '\n' ' ')
  if [[ $got != "$(help_options "$program")" ]]; then
    echo "FAILED: '$line' offers '$got', while $program --help names '$(help_options "$program")'"
    status=1
  fi
}
for line in "morcst -" "colorcst -" "bbsview -" "dosshell "; do
  expect_options "$line"
done
expect "morcst --d" "--dry-run "
expect "dosshell /C " ""

expect "bbsview --format=" "ansi html text "
expect "bbsview --format h" "html "
expect "bbsview --color=a" "always auto "
expect "bbsview --palette=" "terminal vga "

# Directories after -C, files where morcst and bbsview take one.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" && mkdir board && touch RANKING.BBS
expect "morcst -C " "board "
expect "colorcst -C " "board "
expect "morcst --output " "RANKING.BBS board "
expect "bbsview " "RANKING.BBS board "
expect "bbsview --color " "RANKING.BBS board "
expect "bbsview -o " "RANKING.BBS board "
expect "bbsview --output=" "RANKING.BBS board "
expect "morcst " ""
exit $status
