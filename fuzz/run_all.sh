#!/usr/bin/env bash
# Runs every fuzz target built in build-fuzz/ (cmake --workflow --preset fuzz) for
# SECONDS seconds, JOBS of them at once (default: all), and prints one line per target:
# inputs run, coverage, corpus, crashes. Exits with 1 when a target crashed or failed.
#
#   fuzz/run_all.sh SECONDS [JOBS]
#
# A target starts from its seeds in fuzz/corpus/<name>/ and from what earlier runs
# learned in build-fuzz/fuzz-runs/<name>/corpus/, where the inputs it finds now go
# too. A crashing input is kept as build-fuzz/fuzz-runs/<name>/crash-<hash> (or
# leak-, timeout-, oom-), the target's output in build-fuzz/fuzz-runs/<name>/log. The
# targets work in private directories under TMPDIR, by default /dev/shm, as the board
# files written and synced for every input cost less there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:?usage: fuzz/run_all.sh SECONDS [JOBS]}"
runs="$root/build-fuzz/fuzz-runs"
targets=("$root"/build-fuzz/bin/fuzz_*)
[[ -x "${targets[0]}" ]] || { echo "no fuzz targets in build-fuzz/bin: cmake --workflow --preset fuzz" >&2; exit 1; }
jobs="${2:-${#targets[@]}}"
[[ -n "${TMPDIR:-}" || ! -w /dev/shm ]] || export TMPDIR=/dev/shm

run_target() {
  local name="$1" dir="$runs/$1"
  local seeds=("$root/fuzz/corpus/$name") status=0
  [[ -d "${seeds[0]}" ]] || seeds=()
  mkdir -p "$dir/corpus"
  rm -f "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-*
  "$root/build-fuzz/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/" "$dir/corpus" "${seeds[@]}" \
    >"$dir/log" 2>&1 || status=$?
  echo "$status" >"$dir/status"
}

for target in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run_target "${target##*/fuzz_}" &
done
wait

failed=0
for target in "${targets[@]}"; do
  name="${target##*/fuzz_}" dir="$runs/${target##*/fuzz_}"
  executed="$(sed -n 's/^stat::number_of_executed_units: //p' "$dir/log")"
  progress="$(grep -Eo 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[0-9]+[a-zA-Z]*' "$dir/log" | tail -1)"
  artifacts="$(cd "$dir" && ls crash-* leak-* timeout-* oom-* 2>/dev/null || true)"
  crashes="$(grep -c . <<<"$artifacts" || true)"
  status="$(cat "$dir/status")"
  printf '%-18s %12s inputs  %-40s crashes: %s%s\n' "$name" "${executed:-?}" "$progress" "$crashes" \
    "${artifacts:+ ($(tr '\n' ' ' <<<"$artifacts" | sed 's/ $//'))}"
  if ((crashes > 0 || status != 0)); then
    failed=1
    echo "  exit status $status; from $dir/log:"
    first="$(grep -anm1 -E '==ERROR|ERROR: libFuzzer|runtime error|fuzz check failed|terminate called' "$dir/log" | cut -d: -f1)"
    # head stops reading early, which pipefail would count as a failure of the script.
    tail -n "+${first:-1}" "$dir/log" | head -n 25 | sed 's/^/    /' || true
  fi
done
exit "$failed"
