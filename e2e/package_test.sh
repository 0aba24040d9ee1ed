#!/usr/bin/env bash
# The Debian package: its control fields and contents, then, as root, a real install
# into this machine, a ranking of the installed sample board and a removal that leaves
# nothing behind.
#   e2e/package_test.sh BUILD_DIR [ARCHITECTURE]
# BUILD_DIR is the package preset's build-package, or build-arm64 with ARCHITECTURE arm64
# for the arm64 workflow's package, which is checked but not installed on another machine.
# Installing needs root; without it that part is skipped, except in CI, where it fails.
# A machine that has the package installed already is left alone.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(callerstandings VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
architecture=${2:-$(dpkg --print-architecture)}
deb=$1/callerstandings_${version}_$architecture.deb
[[ -f $deb ]] || { echo "no $deb: cmake --workflow --preset package makes it"; exit 1; }
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
finish() {
  if ((failures > 0)); then
    echo "package: $failures failures"
    exit 1
  fi
  echo "package: $deb is sound"
  exit 0
}

field() { dpkg-deb --field "$deb" "$1"; }
installed() { [[ $(dpkg-query -W -f='${Status}' callerstandings 2>/dev/null) == *" installed" ]]; }
[[ $(field Package) == callerstandings ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ $(field Architecture) == "$architecture" ]] || fail "Architecture is '$(field Architecture)'"
for library in libc6 libstdc++6; do
  [[ " $(field Depends | tr , ' ') " == *" $library "* ]] || fail "Depends '$(field Depends)' names no $library"
done
for name in Maintainer Section Description; do
  [[ -n $(field "$name") ]] || fail "no $name"
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
programs=(morcst colorcst dosshell bbsview)
expected=(./usr/share/man/man5/callerstandings.5.gz ./usr/share/doc/callerstandings/examples/MORCST.CFG)
for program in "${programs[@]}"; do
  expected+=("./usr/bin/$program" "./usr/share/man/man1/$program.1.gz")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done

if [[ $architecture != $(dpkg --print-architecture) ]]; then
  echo "the $architecture package is not installed on this $(dpkg --print-architecture) machine"
  finish
fi
if ((EUID != 0)); then
  echo "installing the package needs root"
  [[ ${CI:-} == true ]] && fail "not root in CI"
  finish
fi
if installed; then
  echo "callerstandings is installed on this machine already: not installed again"
  [[ ${CI:-} == true ]] && fail "callerstandings installed before the test in CI"
  finish
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/package-XXXXXX")
trap 'dpkg -r callerstandings >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
if ! dpkg -i "$deb" >"$work/dpkg.log" 2>&1; then
  cat "$work/dpkg.log"
  fail "dpkg -i failed"
  finish
fi
installed_files=$(dpkg -L callerstandings)
[[ $(man -w morcst 2>&1) == /usr/share/man/man1/morcst.1.gz ]] || fail "man -w morcst finds '$(man -w morcst 2>&1)'"

cp -r /usr/share/doc/callerstandings/examples "$work/board"
status=0
(cd "$work/board" && env -u COMSPEC /usr/bin/morcst </dev/null >"$work/morcst.out" 2>&1) || status=$?
((status == 0)) || fail "the installed morcst ended with $status: $(cat "$work/morcst.out")"
[[ -s $work/board/RANKING.BBS ]] || fail "the installed morcst wrote no display screen"

if ! dpkg -r callerstandings >"$work/dpkg.log" 2>&1; then
  cat "$work/dpkg.log"
  fail "dpkg -r failed"
fi
while read -r path; do
  [[ -f $path ]] && fail "$path is left after dpkg -r"
done <<<"$installed_files"
installed && fail "callerstandings is still installed"
finish
