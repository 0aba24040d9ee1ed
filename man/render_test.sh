#!/bin/sh
# Renders each manual page as man(1) does (tables through tbl) and fails on any groff warning; every page
# of section 1 must also have the sections a sysop looks for.
# Without groff the test is skipped (exit 77), except in CI, where it fails.
set -u
if ! command -v groff >/dev/null 2>&1; then
  echo "groff is not installed (apt-get install groff-base)"
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
status=0
for page in "$@"; do
  if ! warnings=$(LC_ALL=C.UTF-8 groff -t -man -Tutf8 -ww -z "$page" 2>&1); then
    echo "$page: groff failed"
    status=1
  fi
  if [ -n "$warnings" ]; then
    printf '%s:\n%s\n' "$page" "$warnings"
    status=1
  fi
  case $page in
    *.1)
      for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES; do
        if ! grep -Eq "^\.SH \"?$section\"?\$" "$page"; then
          echo "$page: no $section section"
          status=1
        fi
      done
      ;;
  esac
done
exit $status
