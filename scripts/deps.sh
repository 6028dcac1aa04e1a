#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing zuneko needs,
# only those that are missing, and says which and what for. When another
# program holds the package manager's lock (an install or the system's own
# updates), it waits for it, up to ZUNEKO_LOCK_WAIT seconds (300 unless told).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
lock_wait="${ZUNEKO_LOCK_WAIT:-300}"

# packages.txt: a name a line, then '# what it is for'.
missing=() reasons=()
while IFS= read -r line; do
  pkg="${line%%#*}" pkg="${pkg//[[:space:]]/}"
  [[ -z "$pkg" ]] && continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
    reason=""
    [[ "$line" == *#* ]] && reason="${line#*#}" reason="${reason#"${reason%%[![:space:]]*}"}"
    reasons+=("${reason:-needed by the build}")
  fi
done <"$here/packages.txt"
if ((${#missing[@]} == 0)); then
  echo "every package of scripts/packages.txt is installed"
  exit 0
fi

echo "installing ${#missing[@]} Debian package(s):"
for i in "${!missing[@]}"; do printf '  %-22s %s\n' "${missing[$i]}" "${reasons[$i]}"; done

sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)

# The locks apt and dpkg take. A lock held by a running program shows in
# /proc/locks by its file's inode; a lock file left by a program that has
# ended holds nothing.
locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)
lock_held() {
  local f inode
  for f in "${locks[@]}"; do
    inode=$(stat -c %i "$f" 2>/dev/null) || continue
    grep -qE "^[0-9]+: .* [0-9a-f]+:[0-9a-f]+:$inode " /proc/locks 2>/dev/null && return 0
  done
  return 1
}
wait_for_lock() {
  local deadline=$((SECONDS + lock_wait)) told=0
  while lock_held; do
    if ((!told)); then
      echo "another program is installing packages; waiting up to ${lock_wait} s for the package manager's lock"
      told=1
    fi
    ((SECONDS < deadline)) || { echo "the package manager's lock was still held after ${lock_wait} s" >&2; exit 1; }
    sleep 1
  done
}

# apt waits as well, for the moment between our look and its own taking of
# the lock.
apt=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=$lock_wait")
wait_for_lock
"${apt[@]}" update -qq
wait_for_lock
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
