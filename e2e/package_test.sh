#!/usr/bin/env bash
# The Debian package: its control fields, contents and changelog, lintian and
# hardening-check on it, then, as root, a real install into this machine, a ranking of
# the installed sample board by the installed pair of morcst and dosshell, and a removal
# that leaves nothing behind.
#   e2e/package_test.sh BUILD_DIR [ARCHITECTURE]
# BUILD_DIR is the package preset's build-package, or build-arm64 with ARCHITECTURE arm64
# for the arm64 workflow's package, which is checked but not installed on another machine.
# lintian and hardening-check (devscripts) are needed, and installing needs root; without
# them those parts are skipped, except in CI, where that fails. A machine that has the
# package installed already is left alone.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$1
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
architecture=${2:-$(dpkg --print-architecture)}
deb=$build/callerstandings_${version}_$architecture.deb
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
# A part of the test that needs TOOL (from PACKAGE) runs only where it is installed.
have() {
  command -v "$1" >/dev/null && return
  echo "SKIPPED: $1 is not installed (apt-get install $2)"
  [[ ${CI:-} == true ]] && fail "$1 is not installed in CI"
  return 1
}

field() { dpkg-deb --field "$deb" "$1"; }
installed() { [[ $(dpkg-query -W -f='${Status}' callerstandings 2>/dev/null) == *" installed" ]]; }
[[ $(field Package) == callerstandings ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ $(field Architecture) == "$architecture" ]] || fail "Architecture is '$(field Architecture)'"
for library in libc6 libstdc++6; do
  [[ " $(field Depends | tr , ' ') " == *" $library "* ]] || fail "Depends '$(field Depends)' names no $library"
done
for name in Section Description Installed-Size; do
  [[ -n $(field "$name") ]] || fail "no $name"
done
maintainer=$(field Maintainer)
[[ $maintainer =~ ^[^\<]+\ \<[^@\>]+@([^\>]+)\>$ && ${BASH_REMATCH[1]} != localhost* ]] ||
  fail "Maintainer '$maintainer' is no name and real address"

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
programs=(usr/bin/morcst usr/bin/colorcst usr/bin/bbsview usr/libexec/callerstandings/dosshell)
expected=(./usr/share/man/man5/callerstandings.5.gz ./usr/share/doc/callerstandings/examples/MORCST.CFG
          ./usr/share/doc/callerstandings/copyright ./usr/share/doc/callerstandings/changelog.gz
          ./usr/share/bash-completion/completions/callerstandings)
for program in "${programs[@]}"; do
  name=${program##*/}
  expected+=("./$program" "./usr/share/man/man1/$name.1.gz" "./usr/share/bash-completion/completions/$name")
done
for name in MORCST.CFG COLORCST.DAT DONTRANK.DAT USERS.DAT RANKING.BBS; do
  expected+=("./usr/share/man/man5/$name.5.gz")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done
grep -qxF ./usr/bin/dosshell <<<"$contents" && fail "dosshell is in /usr/bin, on everyone's PATH"

work=$(mktemp -d "${TMPDIR:-/tmp}/package-XXXXXX")
trap 'rm -rf "$work"' EXIT
dpkg-deb --extract "$deb" "$work/tree"
changelog=$(gzip -dc "$work/tree/usr/share/doc/callerstandings/changelog.gz")
for name in Version Maintainer; do
  value=$(dpkg-parsechangelog --file - --show-field "$name" <<<"$changelog")
  [[ $value == "$(field "$name")" ]] || fail "the changelog's $name is '$value', the package's '$(field "$name")'"
done
for program in "${programs[@]}"; do
  readelf --section-headers "$work/tree/$program" | grep -qF .comment && fail "$program keeps its .comment section"
done

# Every tag lintian leaves, E: and W: none, I: and P: each said why in docs/packaging.md.
if have lintian lintian; then
  lintian --pedantic --display-info "$deb" >"$work/lintian.log" 2>&1 || true
  while read -r level _ tag _; do
    case $level in
      E: | W:) fail "lintian: $level $tag" ;;
      I: | P:) grep -qF "\`$tag\`" "$repo/docs/packaging.md" || fail "lintian: $level $tag, which docs/packaging.md does not explain" ;;
    esac
  done <"$work/lintian.log"
fi
# Debian's build flags; no program on Debian 12 has control-flow marks (docs/packaging.md).
if have hardening-check devscripts; then
  for program in "${programs[@]}"; do
    hardening-check --nocfprotection "$work/tree/$program" >"$work/hardening.log" 2>&1 ||
      fail "hardening-check $program: $(grep -F ': no' "$work/hardening.log")"
  done
fi

if [[ $architecture != $(dpkg --print-architecture) ]]; then
  echo "the $architecture package is not installed on this $(dpkg --print-architecture) machine"
  finish
fi
if ((EUID != 0)); then
  echo "SKIPPED: installing the package needs root"
  [[ ${CI:-} == true ]] && fail "not root in CI"
  finish
fi
if installed; then
  echo "callerstandings is installed on this machine already: not installed again"
  [[ ${CI:-} == true ]] && fail "callerstandings installed before the test in CI"
  finish
fi

trap 'dpkg -r callerstandings >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
if ! dpkg -i "$deb" >"$work/dpkg.log" 2>&1; then
  cat "$work/dpkg.log"
  fail "dpkg -i failed"
  finish
fi
installed_files=$(dpkg -L callerstandings)
for page in morcst:man1/morcst.1 MORCST.CFG:man5/callerstandings.5 RANKING.BBS:man5/callerstandings.5; do
  found=$(man -w "${page%%:*}" 2>&1) || true
  [[ $found == "/usr/share/man/${page#*:}.gz" ]] || fail "man -w ${page%%:*} finds '$found'"
done
command -v dosshell >/dev/null && fail "dosshell is on the PATH: $(command -v dosshell)"

# The installed morcst with no COMSPEC can only have run the installed stand-in.
cp -r /usr/share/doc/callerstandings/examples "$work/board"
status=0
(cd "$work/board" && env -u COMSPEC /usr/bin/morcst </dev/null >"$work/morcst.out" 2>&1) || status=$?
((status == 0)) || fail "the installed morcst ended with $status: $(cat "$work/morcst.out")"
[[ -s $work/board/RANKING.BBS ]] || fail "the installed morcst wrote no display screen"
cmp -s "$work/board/USERS.DAT" /usr/share/doc/callerstandings/examples/USERS.DAT &&
  fail "the installed morcst wrote no level"

if ! dpkg -r callerstandings >"$work/dpkg.log" 2>&1; then
  cat "$work/dpkg.log"
  fail "dpkg -r failed"
fi
while read -r path; do
  [[ -f $path || -L $path ]] && fail "$path is left after dpkg -r"
done <<<"$installed_files"
installed && fail "callerstandings is still installed"
finish
