#!/usr/bin/env bash
# Renders each manual page as man(1) does (tables through tbl) and fails on any groff
# warning. The pages must also keep to man-pages(7): its sections in its order, a page of
# section 1 with those a sysop looks for; no line wider than 80 columns as man shows it
# at MANWIDTH=80; and no file name, option or command (set in bold or italic, or holding
# a "." or "/") broken by hyphenation, at that width or any other common one.
# Without groff the test is skipped (exit 77), except in CI, where it fails.
set -u
if ! command -v groff >/dev/null 2>&1; then
  echo "groff is not installed (apt-get install groff-base)"
  [[ ${CI:-} == true ]] && exit 1
  exit 77
fi
export LC_ALL=C.UTF-8
order=(NAME SYNOPSIS CONFIGURATION DESCRIPTION OPTIONS "EXIT STATUS" "RETURN VALUE" ERRORS ENVIRONMENT FILES
       ATTRIBUTES VERSIONS STANDARDS HISTORY NOTES CAVEATS BUGS EXAMPLES AUTHORS "REPORTING BUGS" COPYRIGHT
       "SEE ALSO")
required=(NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES EXAMPLES)

# The page as man shows it at MANWIDTH=WIDTH: man-db leaves groff's line length of 78n
# at 80 and asks for WIDTH * 39 / 40 otherwise. Bold and italic come as overstrikes.
render() {
  local page=$1 width=$2 length=78
  ((width != 80)) && length=$((width * 39 / 40))
  groff -t -man -Tutf8 -P-c -rLL=${length}n -rLT=${length}n "$page" 2>/dev/null
}

status=0
fail() {
  printf '%s\n' "$*"
  status=1
}
for page in "$@"; do
  if ! warnings=$(groff -t -man -Tutf8 -ww -z "$page" 2>&1); then
    fail "$page: groff failed"
  fi
  [[ -n $warnings ]] && fail "$page:"$'\n'"$warnings"

  mapfile -t sections < <(sed -n 's/^\.SH "\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$page")
  last=-1
  for section in "${sections[@]}"; do
    for rank in "${!order[@]}"; do
      [[ ${order[rank]} == "$section" ]] || continue
      ((rank < last)) && fail "$page: $section comes after ${order[last]}, not before it as in man-pages(7)"
      last=$rank
    done
  done
  if [[ $page == *.1 ]]; then
    for section in "${required[@]}"; do
      [[ " ${sections[*]} " == *" $section "* ]] || fail "$page: no $section section"
    done
  fi

  while IFS= read -r line; do
    ((${#line} > 80)) && fail "$page: ${#line} columns at MANWIDTH=80: $line"
  done < <(render "$page" 80 | col -bx)

  for width in 60 70 80 90 100 120; do
    # A line that ends in a hyphen in bold or italic (overstruck), or after a "." or "/".
    while IFS= read -r line; do
      fail "$page: hyphenated at MANWIDTH=$width: ${line##* }"
    done < <(render "$page" "$width" | grep -E $'\b\u2010$|[./][^ ]*\u2010$' | sed 's/.\x08//g')
  done
done
exit $status
