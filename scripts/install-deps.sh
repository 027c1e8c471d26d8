#!/usr/bin/env bash
# Installs what the project needs from Debian's packages, only what is missing. Idempotent and
# non-interactive; waits for other apt processes instead of failing on their lock.
set -euo pipefail

PACKAGES=(
  firebird3.0-server firebird3.0-utils firebird-dev libfbclient2
  qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libqt6sql6-ibase libsqlite3-dev ninja-build cmake g++ xvfb xauth fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

[ "$(id -u)" = 0 ] || { echo "install-deps: missing packages (${missing[*]}); run as root" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive
APT=(apt-get -o DPkg::Lock::Timeout=600 -q -y)
# A fresh server install gets the factory-default SYSDBA password instead of a random one. This only
# seeds a first installation: an existing server's password is never changed.
echo "firebird3.0-server shared/firebird/sysdba_password/first_install password ${KV_FIREBIRD_INITIAL_PASSWORD:-masterkey}" \
  | debconf-set-selections
echo "install-deps: installing ${missing[*]}"
"${APT[@]}" update
"${APT[@]}" install "${missing[@]}"
