#!/usr/bin/env bash
# Configures build-sanitize/: clang, AddressSanitizer and UndefinedBehavior-
# Sanitizer (any finding ends the program), the libraries instrumented for
# libFuzzer too, the tests and the harnesses of fuzz/; no window (Qt's own
# code is not instrumented, and the window's logic is in the libraries) and no
# Python module (the interpreter would need the sanitizers' runtime loaded).
# Used by scripts/sanitize.sh and scripts/fuzz.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh clang libclang-rt-14-dev
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$flags" \
      -DOMBRIVAX_WINDOW=OFF -DOMBRIVAX_PYTHON=OFF -DOMBRIVAX_FUZZ=ON >/dev/null
