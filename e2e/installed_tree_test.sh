#!/usr/bin/env bash
# The installed tree: the build installed into a temporary prefix, then the installed
# morcst ranks a copy of the installed sample board with the dosshell installed for it in
# libexec/callerstandings, man finds the installed pages under every name, and bash finds
# the completion. The build's own install_manifest.txt, which removes a real
# installation, stays as it was.
#   installed_tree_test.sh CMAKE BUILD_DIR VERSION [EMULATOR...]
# A cross build's programs run under the EMULATOR command (qemu-user) and the stand-in
# below starts the interpreter through it.
# Without man the pages are not looked up and the test ends as skipped (exit 77) after the
# rest of its work, except in CI, where that fails.
set -euo pipefail
cmake=$1
build=$(cd "$2" && pwd)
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

# `cmake --install` would write its list of what it installed over the build's; a copy
# of the install script writes it here instead.
manifest=$build/install_manifest.txt
manifest_before=$(cksum "$manifest" 2>/dev/null) || true
script=$(<"$build/cmake_install.cmake")
written_manifest="$build/\${CMAKE_INSTALL_MANIFEST}"
[[ $script == *"\"$written_manifest\""* ]] || {
  echo "$build/cmake_install.cmake does not write the manifest as \"$written_manifest\""
  exit 1
}
printf '%s\n' "${script//"\"$written_manifest\""/"\"$work/\${CMAKE_INSTALL_MANIFEST}\""}" >"$work/cmake_install.cmake"
# Under a umask that lets the group write, as on systems with a group for each user:
# the installed directories must still be the owner's alone, or morcst refuses the
# installed dosshell.
(umask 002 && "$cmake" -DCMAKE_INSTALL_PREFIX="$prefix" -P "$work/cmake_install.cmake") >"$work/install.log" || {
  cat "$work/install.log"
  exit 1
}
[[ $(cksum "$manifest" 2>/dev/null) == "$manifest_before" ]] || fail "the install changed $manifest"
grep -qxF "$prefix/bin/morcst" "$work/install_manifest.txt" || fail "the install's own manifest names no bin/morcst"

stand_in=$prefix/libexec/callerstandings/dosshell
for program in bin/morcst bin/colorcst bin/bbsview libexec/callerstandings/dosshell; do
  name=${program##*/}
  if [[ ! -x $prefix/$program ]]; then
    fail "$program is not installed as a program"
  elif [[ $("${emulator[@]}" "$prefix/$program" --version) != "$name $version" ]]; then
    fail "$program --version does not say $name $version"
  fi
done
[[ -e $prefix/bin/dosshell ]] && fail "dosshell is installed in bin, on everyone's PATH"
docs=$prefix/share/doc/callerstandings
grep -qxF "License: Expat" "$docs/copyright" 2>/dev/null || fail "share/doc/callerstandings/copyright names no licence"
for file in MORCST.CFG COLORCST.DAT DONTRANK.DAT USERS.DAT; do
  [[ -f $docs/examples/$file ]] || fail "the sample board's $file is not in share/doc/callerstandings/examples"
done
for page in man1/morcst.1 man1/colorcst.1 man1/dosshell.1 man1/bbsview.1 man5/callerstandings.5; do
  packed=$prefix/share/man/$page.gz
  if [[ ! -f $packed ]]; then
    fail "share/man/$page.gz is not installed"
  elif ! gzip -dc "$packed" | head -n 2 | grep -qF "\"callerstandings $version\""; then
    fail "share/man/$page.gz does not carry the version $version"
  fi
done
for program in morcst colorcst bbsview dosshell; do
  completion=$prefix/share/bash-completion/completions/$program
  [[ $(readlink "$completion") == callerstandings && -f $completion ]] ||
    fail "share/bash-completion/completions/$program does not lead to the completion"
done

if command -v man >/dev/null; then
  man_dir=$prefix/share/man
  pages=("1 morcst" "1 colorcst" "1 dosshell" "1 bbsview" "5 callerstandings")
  for name in MORCST.CFG COLORCST.DAT DONTRANK.DAT USERS.DAT RANKING.BBS; do
    pages+=("5 $name")
  done
  for page in "${pages[@]}"; do
    read -r section name <<<"$page"
    page_file=$name.$section.gz
    [[ $section == 5 ]] && page_file=callerstandings.5.gz
    found=$(man --manpath="$man_dir" -w "$section" "$name" 2>&1) || true
    [[ $found == "$man_dir/man$section/$page_file" ]] || fail "man -w $section $name with the installed pages finds '$found'"
  done
  mandb --quiet "$man_dir" >/dev/null 2>&1 || fail "mandb could not index the installed pages"
  listed=$(apropos --manpath="$man_dir" "board files" 2>&1) || true
  for name in callerstandings MORCST.CFG RANKING.BBS; do
    grep -q "^$name (5) " <<<"$listed" || fail "apropos 'board files' does not list $name (5): $listed"
  done
elif [[ ${CI:-} == true ]]; then
  fail "man is not installed (apt-get install man-db)"
else
  skipped="man is not installed (apt-get install man-db): the installed pages were not looked up"
fi

# The installed interpreter, renamed, behind a stand-in that notes each command; morcst
# must find the stand-in where it finds the interpreter.
mv "$stand_in" "$stand_in.installed"
cat >"$stand_in" <<EOS
#!/bin/sh
printf '%s\n' "\$*" >>"$work/commands.log"
exec ${emulator[*]@Q} "$stand_in.installed" "\$@"
EOS
chmod 755 "$stand_in"

board=$work/board
cp -r "$docs/examples" "$board"
status=0
(cd "$work" && env -u COMSPEC "${emulator[@]}" "$prefix/bin/morcst" -C "$board" </dev/null >"$work/morcst.out" 2>&1) || status=$?
if ((status != 0)); then
  fail "the installed morcst ended with $status"
  cat "$work/morcst.out"
fi
[[ -s $board/RANKING.BBS ]] && grep -q CALLERSTANDINGS "$board/RANKING.BBS" ||
  fail "the installed morcst wrote no display screen"
cmp -s "$board/USERS.DAT" "$docs/examples/USERS.DAT" && fail "the installed morcst wrote no level"
[[ -e $board/RANK.DAT || -e $board/RANK2.DAT ]] && fail "the temporary files are left"
expected=$'/C SORT /R /+26 <RANK.DAT >RANK2.DAT\n/C DEL RANK.DAT\n/C DEL RANK2.DAT'
commands=$(cat "$work/commands.log" 2>/dev/null) || true
[[ $commands == "$expected" ]] ||
  fail "the installed morcst did not run the dosshell installed for it; it ran: ${commands:-nothing}"

if ((failures > 0)); then
  echo "$failures failures"
  exit 1
fi
if [[ -n $skipped ]]; then
  echo "$skipped"
  exit 77
fi
