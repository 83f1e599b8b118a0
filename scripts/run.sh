#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the shipped
# data file (data/b.txt is read from the current folder, as always).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd data
exec ../build/window/ombrivax
