#!/usr/bin/env bash
# Builds the libraries, the command-line tool and their tests under
# AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and
# runs the tests: a finding ends the program that made it, so its test fails.
# The tree holds the fuzz harnesses too (scripts/fuzz.sh runs them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/sanitize-configure.sh
cmake --build build-sanitize -j"$(nproc)"
cd build-sanitize
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/../scripts/lsan.supp:print_suppressions=0"
ctest --output-on-failure -j"$(nproc)"
