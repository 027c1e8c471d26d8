#!/usr/bin/env bash
# Installs what is missing, builds, starts the two private test servers, runs every test, stops the
# servers. Exit status is non-zero on any failure.
#
#   scripts/test.sh               the normal build (build/)
#   scripts/test.sh --sanitize    an address + undefined-behaviour sanitizer build (build-asan/)
#   scripts/test.sh --tsan        a thread sanitizer build (build-tsan/)
#   scripts/test.sh -- ARGS       extra arguments for ctest (e.g. -- -R Catalogue)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

BUILD=build
CMAKE_ARGS=()
CTEST_ARGS=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) BUILD=build-asan; CMAKE_ARGS+=(-DKV_SANITIZE=ON -DKV_BUILD_BENCH=OFF) ;;
    --tsan) BUILD=build-tsan; CMAKE_ARGS+=(-DKV_TSAN=ON -DKV_BUILD_BENCH=OFF) ;;
    --) shift; CTEST_ARGS=("$@"); break ;;
    *) echo "test.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

scripts/install-deps.sh

cmake -S . -B "$BUILD" -G Ninja "${CMAKE_ARGS[@]}" >/dev/null
cmake --build "$BUILD" -j"$(nproc)"

# The servers' directories must be reachable by the firebird user, wherever the clone lies.
source scripts/test-servers.conf
# Servers of an earlier run that was killed outright (no chance to clean up) would hold the ports:
# each run notes its own process id, and a run whose process is gone is cleared away here.
for old in /tmp/kv-fbtest.*; do
  [ -d "$old" ] || continue
  if [ -f "$old/owner" ]; then
    kill -0 "$(cat "$old/owner")" 2>/dev/null && continue
  elif [ -n "$(find "$old" -maxdepth 0 -newermt '-1 minute')" ]; then
    continue   # a run that is just starting
  fi
  scripts/fbserver.sh stop "$old/default" || true
  scripts/fbserver.sh stop "$old/other" || true
  rm -rf "$old"
done
SERVERS=$(mktemp -d /tmp/kv-fbtest.XXXXXX)
chmod 0755 "$SERVERS"
echo $$ > "$SERVERS/owner"
cleanup() {
  scripts/fbserver.sh stop "$SERVERS/default" || true
  scripts/fbserver.sh stop "$SERVERS/other" || true
  rm -rf "$SERVERS"
}
# The servers go on every way out: success, a failed test, Ctrl+C or a TERM from the CI runner.
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

scripts/fbserver.sh start "$SERVERS/default" "$KV_TEST_DEFAULT_PORT" "$KV_TEST_DEFAULT_PASSWORD"
scripts/fbserver.sh start "$SERVERS/other" "$KV_TEST_OTHER_PORT" "$KV_TEST_OTHER_PASSWORD"

export KV_FB_DEFAULT_SERVER="localhost/$KV_TEST_DEFAULT_PORT"
export KV_FB_DEFAULT_PASSWORD="$KV_TEST_DEFAULT_PASSWORD"
export KV_FB_DEFAULT_DATA="$SERVERS/default/data"
export KV_FB_OTHER_SERVER="localhost/$KV_TEST_OTHER_PORT"
export KV_FB_OTHER_PASSWORD="$KV_TEST_OTHER_PASSWORD"
export KV_FB_OTHER_DATA="$SERVERS/other/data"
export KV_PICTURE_DIR="$ROOT/$BUILD/pictures"
export QT_QPA_PLATFORM=offscreen
# Registry stand-in and settings of the tests stay inside the run's own folder.
export KV_REGISTRY_FILE="$SERVERS/registry.json"
export XDG_CONFIG_HOME="$SERVERS/config"

export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1"
export TSAN_OPTIONS="suppressions=$ROOT/scripts/tsan.supp halt_on_error=1"

status=0
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" "${CTEST_ARGS[@]}" || status=$?
exit $status
