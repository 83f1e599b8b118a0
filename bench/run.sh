#!/usr/bin/env bash
# Builds in Release and prints the lookup figures (load + count, query, and
# the command-line query against grep with peak memory), then the window's
# (start-up to the first frame beside a bare QPlainTextEdit, the query beside
# the command-line tool, peak memory), then the species list's (in-process
# and as whole processes), then every tensor preset in every magnetic point
# group (the slowest form against the 1 s target), then the tensor forms'
# (every preset of rank up to 6 in the 40 settings, and rank 8), the crystal
# command, the numeric tensors, and the Python module beside the library.
# Arguments go
# to bench_lookup.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
build/bench/bench_lookup "$@"
echo
build/bench/bench_window
echo
build/bench/bench_species
echo
build/bench/bench_magnetic
echo
build/bench/bench_tensor
[ ! -x build/bench/bench_crystal ] || { echo; build/bench/bench_crystal; }
echo
build/bench/bench_numeric
if [ -d build/python/package ]; then
  echo
  PYTHONPATH=build/python/package /usr/bin/python3 bench/bench_python.py build/bench/bench_solve_all
fi
