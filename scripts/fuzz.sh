#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ (in build-sanitize/, with the
# sanitizers) and runs each for a while on its seed corpus in fuzz/corpus/.
# A harness whose input has tokens gets fuzz/NAME.dict as its dictionary.
# New inputs go to a scratch folder, so the tree stays as it is; an input
# that makes a harness fail is kept in build-sanitize/findings/.
#   bash scripts/fuzz.sh                 every harness, 20 seconds each
#   bash scripts/fuzz.sh 3600 query      one harness for an hour
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
harnesses=("$@")
bash scripts/sanitize-configure.sh
# Every harness: those fuzz/CMakeLists.txt made in this build.
[ ${#harnesses[@]} -gt 0 ] || mapfile -t harnesses <build-sanitize/fuzz/harnesses.txt
cmake --build build-sanitize -j"$(nproc)" --target "${harnesses[@]/#/fuzz_}"
# The harnesses that draw pictures load fontconfig, whose cache lives as long
# as the process (scripts/lsan.supp).
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p build-sanitize/findings
for h in "${harnesses[@]}"; do
  mkdir -p "$scratch/$h"
  status=0
  dict=()
  [ -f "fuzz/$h.dict" ] && dict=(-dict="fuzz/$h.dict")
  "build-sanitize/fuzz/fuzz_$h" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="build-sanitize/findings/$h-" "$scratch/$h" "fuzz/corpus/$h" \
      >"$scratch/$h.log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$h.log")
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$scratch/$h.log"
    echo "fuzz: $h failed (exit $status); the input is in build-sanitize/findings/"
    exit 1
  fi
  echo "fuzz: $h: ${runs:-?} runs in $seconds s, no fault"
done
