#!/usr/bin/env bash
# The installed tree: `cmake --install` into a temporary prefix, then the installed
# morcst ranks a copy of the installed sample board with the dosshell installed beside
# it, and man finds the installed pages.
#   installed_tree_test.sh CMAKE BUILD_DIR VERSION [EMULATOR...]
# A cross build's programs run under the EMULATOR command (qemu-user) and the stand-in
# below starts the interpreter through it.
# Without man the pages are not looked up and the test ends as skipped (exit 77) after the
# rest of its work, except in CI, where that fails.
set -euo pipefail
cmake=$1
build=$2
version=$3
emulator=("${@:4}")

work=$(mktemp -d "${TMPDIR:-/tmp}/installed-tree-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
skipped=
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log"
  exit 1
}

for program in morcst colorcst dosshell bbsview; do
  if [[ ! -x $prefix/bin/$program ]]; then
    fail "bin/$program is not installed as a program"
  elif [[ $("${emulator[@]}" "$prefix/bin/$program" --version) != "$program $version" ]]; then
    fail "bin/$program --version does not say $program $version"
  fi
done
examples=$prefix/share/doc/callerstandings/examples
for file in MORCST.CFG COLORCST.DAT DONTRANK.DAT USERS.DAT; do
  [[ -f $examples/$file ]] || fail "the sample board's $file is not in share/doc/callerstandings/examples"
done
for page in man1/morcst.1 man1/colorcst.1 man1/dosshell.1 man1/bbsview.1 man5/callerstandings.5; do
  packed=$prefix/share/man/$page.gz
  if [[ ! -f $packed ]]; then
    fail "share/man/$page.gz is not installed"
  elif ! gzip -dc "$packed" | head -n 2 | grep -qF "\"callerstandings $version\""; then
    fail "share/man/$page.gz does not carry the version $version"
  fi
done

if command -v man >/dev/null; then
  for page in "1 morcst" "1 colorcst" "1 dosshell" "1 bbsview" "5 callerstandings"; do
    read -r section name <<<"$page"
    found=$(man --manpath="$prefix/share/man" -w "$section" "$name" 2>&1) || true
    [[ $found == "$prefix/share/man/man$section/$name.$section.gz" ]] ||
      fail "man -w $section $name with the installed pages finds '$found'"
  done
elif [[ ${CI:-} == true ]]; then
  fail "man is not installed (apt-get install man-db)"
else
  skipped="man is not installed (apt-get install man-db): the installed pages were not looked up"
fi

# The installed interpreter, renamed, behind a stand-in that notes each command; morcst
# must find the stand-in beside itself, as it finds the interpreter.
mv "$prefix/bin/dosshell" "$prefix/bin/dosshell.installed"
cat >"$prefix/bin/dosshell" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$work/commands.log"
exec ${emulator[*]@Q} "$prefix/bin/dosshell.installed" "\$@"
EOF
chmod +x "$prefix/bin/dosshell"

board=$work/board
cp -r "$examples" "$board"
status=0
(cd "$work" && env -u COMSPEC "${emulator[@]}" "$prefix/bin/morcst" -C "$board" </dev/null >"$work/morcst.out" 2>&1) || status=$?
if ((status != 0)); then
  fail "the installed morcst ended with $status"
  cat "$work/morcst.out"
fi
[[ -s $board/RANKING.BBS ]] && grep -q CALLERSTANDINGS "$board/RANKING.BBS" ||
  fail "the installed morcst wrote no display screen"
cmp -s "$board/USERS.DAT" "$examples/USERS.DAT" && fail "the installed morcst wrote no level"
[[ -e $board/RANK.DAT || -e $board/RANK2.DAT ]] && fail "the temporary files are left"
expected=$'/C SORT /R /+26 <RANK.DAT >RANK2.DAT\n/C DEL RANK.DAT\n/C DEL RANK2.DAT'
commands=$(cat "$work/commands.log" 2>/dev/null) || true
[[ $commands == "$expected" ]] ||
  fail "the installed morcst did not run the dosshell beside it; it ran: ${commands:-nothing}"

if ((failures > 0)); then
  echo "$failures failures"
  exit 1
fi
if [[ -n $skipped ]]; then
  echo "$skipped"
  exit 77
fi
