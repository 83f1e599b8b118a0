#!/usr/bin/env bash
# Builds in Release and prints the lookup figures (load + count, query, and
# the command-line query against grep with peak memory).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
build/bench/bench_lookup "$@"
