#!/bin/sh
# CPU time the editor's keyboard poll uses while no key comes: console_driver waits in
# the poll inside a tmux pane for SECONDS (default 10), then gets a key and reports the
# CPU time of the wait. Run from the source tree after building the driver into build/bin
# (cmake --preset bench && cmake --build build --target console_driver).
set -eu
seconds=${1:-10}
driver=$(cd "$(dirname "$0")/.." && pwd)/build/bin/console_driver
work=$(mktemp -d)
socket="$work/tmux.socket"
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

tmux -u -S "$socket" -f /dev/null new-session -d -x 80 -y 25 -e LC_ALL=C.UTF-8 \
  "$driver idle $work/usage"
sleep "$seconds"
tmux -S "$socket" send-keys x
for _ in $(seq 100); do
  [ -s "$work/usage" ] && break
  sleep 0.05
done
microseconds=$(cat "$work/usage")
echo "CPU time while waiting ${seconds} s for a key: $((microseconds / 1000)).$(printf '%03d' $((microseconds % 1000))) ms"
