# need TOOL PACKAGE: installs PACKAGE with apt-get when TOOL (a command, or an absolute
# path) is missing, so that a fresh machine runs every test instead of skipping some; the
# package lists are fetched once, and only when something is missing.
apt_lists_fetched=
need() {
  local tool=$1 package=$2
  if [[ $tool == /* ]]; then [[ -e $tool ]] && return; else command -v "$tool" >/dev/null && return; fi
  if [[ -z $apt_lists_fetched ]]; then
    apt-get update -qq
    apt_lists_fetched=1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package"
}
