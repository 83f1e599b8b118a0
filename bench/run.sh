#!/usr/bin/env bash
# Builds in Release and runs every benchmark program of bench/CMakeLists.txt
# in its order there (the build lists them in build/bench/benchmarks.txt):
# the lookup figures (start-up against an empty program and grep, load + count,
# query, and the command-line query against
# grep with peak memory), the window's (start-up to the first frame beside a
# bare QPlainTextEdit, the query beside the command-line tool, peak memory),
# the species list's (in-process and as whole processes), every tensor
# preset in every magnetic point group (the slowest form against the 1 s
# target), the tensor forms' (every preset of rank up to 6 in the 40
# settings, and rank 8), the crystal command, crystal over many files beside
# gemmi and spglib alone, the numeric tensors and the
# pictures; then the Python module beside the library. Arguments go to
# bench_lookup.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
mapfile -t benchmarks <build/bench/benchmarks.txt
for name in "${benchmarks[@]}"; do
  [ "$name" = "${benchmarks[0]}" ] || echo
  if [ "$name" = bench_lookup ]; then
    "build/bench/$name" "$@"
  else
    "build/bench/$name"
  fi
done
if [ -d build/python/package ]; then
  echo
  PYTHONPATH=build/python/package /usr/bin/python3 bench/bench_python.py build/bench/bench_solve_all
fi
