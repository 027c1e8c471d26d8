#!/usr/bin/env bash
# Fuzzes the parsers: builds the harnesses of fuzz/ with libFuzzer (clang, address and
# undefined-behaviour sanitizers, in build-fuzz/) and runs each for SECONDS (default 60), one
# after another on one core, starting from its corpus fuzz/corpus/<harness>/. Afterwards the
# corpus is minimised: files with names of their own (seeds, inputs of mended crashes) always stay;
# of the fuzzer's files (named by their SHA-1) only those that reach code nothing else reaches are
# kept (-merge=1 on edge coverage), so the committed corpora stay small. A crash or a broken
# property leaves its input in build-fuzz/crashes/ and makes the exit status 1; once the fault is
# mended, copy the input into the corpus under a name that says what it found.
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]      e.g. scripts/fuzz.sh 600 markup
#
# The normal test command replays every corpus (CTest tests FuzzCorpus.<harness>), so neither
# clang nor this script is needed there. On a shared machine run it as `nice -n 19 scripts/fuzz.sh`.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

SECONDS_EACH=${1:-60}
shift $(( $# > 0 ? 1 : 0 ))
# libFuzzer reads a time of 0 as "no limit".
[[ "$SECONDS_EACH" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: SECONDS must be a whole number above 0" >&2; exit 2; }

if ! command -v clang++ >/dev/null; then
  [ "$(id -u)" = 0 ] || { echo "fuzz: clang is missing; install the package clang as root" >&2; exit 1; }
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -q -y install clang
fi
scripts/install-deps.sh

BUILD=build-fuzz
LAUNCHER=()
command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKV_FUZZ=ON \
  -DKV_BUILD_TESTS=OFF -DKV_BUILD_BENCH=OFF "${LAUNCHER[@]}" >/dev/null

HARNESSES=("$@")
if [ ${#HARNESSES[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do HARNESSES+=("$(basename "$dir")"); done
fi
cmake --build "$BUILD" -j"$(nproc)" --target "${HARNESSES[@]/#/fuzz_}"

mkdir -p "$BUILD/crashes" "$BUILD/logs"
status=0
printf '%-14s %8s %12s %8s %s\n' harness seconds executions corpus result
for h in "${HARNESSES[@]}"; do
  corpus="fuzz/corpus/$h"
  found="$BUILD/found/$h"
  log="$BUILD/logs/$h.log"
  rm -rf "$found" && mkdir -p "$found" "$corpus"
  dict=()
  [ -f "fuzz/$h.dict" ] && dict=(-dict="fuzz/$h.dict")
  result=ok
  # New inputs go to the scratch folder first (the first folder named); the corpus is only read.
  if ! "$BUILD/bin/fuzz_$h" -max_total_time="$SECONDS_EACH" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$ROOT/$BUILD/crashes/$h-" "${dict[@]}" \
      "$found" "$corpus" >"$log" 2>&1; then
    result="CRASH (see $log)"
    status=1
  fi
  # Minimise: the named files first, then whatever else adds edges to them.
  keep="$BUILD/keep/$h"
  pool="$BUILD/pool/$h"
  rm -rf "$keep" "$pool" && mkdir -p "$keep" "$pool"
  for f in "$corpus"/* "$found"/*; do
    [ -f "$f" ] || continue
    if [[ "$(basename "$f")" =~ ^[0-9a-f]{40}$ ]]; then cp "$f" "$pool/"; else cp "$f" "$keep/"; fi
  done
  if "$BUILD/bin/fuzz_$h" -merge=1 -use_counters=0 "$keep" "$pool" >>"$log" 2>&1; then
    find "$corpus" -maxdepth 1 -type f -regextype posix-extended -regex '.*/[0-9a-f]{40}' -delete
    cp "$keep"/* "$corpus/"
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  seconds=$(sed -n 's/.*Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  printf '%-14s %8s %12s %8s %s\n' "$h" "${seconds:-?}" "${executions:-?}" "$(ls "$corpus" | wc -l)" "$result"
done
exit $status
