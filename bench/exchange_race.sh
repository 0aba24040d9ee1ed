#!/usr/bin/env bash
# The exchange race against the display screen: while the board's user (nobody) runs
# morcst again and again, a neighbour (uid 3000) keeps exchanging the screen in a
# world-writable display directory with a symbolic link of theirs to the board's USERS.DAT
# (renameat2 with RENAME_EXCHANGE, as fast as it goes). Counts the runs after which
# USERS.DAT was no longer the user file, and how the runs ended.
#
#   sudo bench/exchange_race.sh [BIN_DIR] [RUNS]        (defaults: build/bin, 200)
#
# Two screens, each set up anew before every run: the neighbour's own, mode 666 (a run
# that may not give a new file that owner used to write it in place), and one of the
# directory's owner (root), mode 666, which the board's user may write but not give to
# root, so the run writes it in place. The runs write no levels (line 12 of MORCST.CFG is
# N), so nothing else changes USERS.DAT. Needs root, setpriv and /usr/bin/python3.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$repo/build/bin}" && pwd)
runs=${2:-200}
neighbour=3000
board_user=65534
[[ $(id -u) == 0 ]] || { echo "run it as root: it plays three users" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/exchange-race-XXXXXX")
exchanger=
trap '[[ -n $exchanger ]] && kill "$exchanger" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/board" "$work/display"
chmod 777 "$work/display"
cp "$repo"/examples/board/{MORCST.CFG,COLORCST.DAT,DONTRANK.DAT,USERS.DAT} "$work/board/"
# Line 4: the screen in the display directory; line 12: no level write-back.
sed -i "4s|.*|$work/display/RANKING\r|; 12s|.*|N\r|" "$work/board/MORCST.CFG"
chown -R "$board_user:$board_user" "$work/board"
cp "$work/board/USERS.DAT" "$work/users.reference"

# Exchanges the two names until it is killed.
exchange='
import ctypes, os
libc = ctypes.CDLL(None, use_errno=True)
os.chdir(os.environ["DISPLAY_DIR"])
while True:
    libc.renameat2(-100, b"RANKING.BBS", -100, b"LINK", 2)
'

for screen_owner in $neighbour 0; do
  damaged=0
  declare -A endings=()
  for ((run = 1; run <= runs; ++run)); do
    rm -f "$work/display/RANKING.BBS" "$work/display/LINK"
    printf 'the earlier screen\r\n' >"$work/display/RANKING.BBS"
    chown "$screen_owner:$screen_owner" "$work/display/RANKING.BBS"
    chmod 666 "$work/display/RANKING.BBS"
    ln -s "$work/board/USERS.DAT" "$work/display/LINK"
    chown -h "$neighbour:$neighbour" "$work/display/LINK"
    DISPLAY_DIR=$work/display setpriv --reuid=$neighbour --regid=$neighbour --clear-groups /usr/bin/python3 -c "$exchange" &
    exchanger=$!
    set +e
    ending=$(cd "$work/board" && setpriv --reuid=$board_user --regid=$board_user --clear-groups \
      "$bin/morcst" </dev/null 2>&1 >/dev/null | tr -d '\n')
    status=$?
    set -e
    kill "$exchanger"
    wait "$exchanger" 2>/dev/null || true
    exchanger=
    ending="exit $status${ending:+: ${ending//$work/...}}"
    if ! cmp -s "$work/board/USERS.DAT" "$work/users.reference"; then
      damaged=$((damaged + 1))
      ending+=" (USERS.DAT overwritten)"
      cp "$work/users.reference" "$work/board/USERS.DAT"
      chown "$board_user:$board_user" "$work/board/USERS.DAT"
    fi
    endings[$ending]=$((${endings[$ending]:-0} + 1))
  done
  echo "screen of uid $screen_owner: USERS.DAT overwritten after $damaged of $runs runs"
  for ending in "${!endings[@]}"; do echo "  ${endings[$ending]} x $ending"; done
  unset endings
done
