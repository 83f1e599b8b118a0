#!/usr/bin/env bash
# Makes the pictures of docs/gallery with the build's ombrivax-cli:
#   bash scripts/gallery.sh [BUILD_DIR] [OUT_DIR]
# (default build and docs/gallery). The test "gallery" runs it into the
# build folder and checks that every picture is made and is a PNG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$root/docs/gallery}
cli=$build/cli/ombrivax-cli
mkdir -p "$out"
"$cli" stereogram m-3m --form "{111}" -o "$out/stereogram-m-3m.png" --size 800
"$cli" stereogram -42m -o "$out/stereogram-42m.png" --size 800
"$cli" stereogram "4'/mm'm" -o "$out/stereogram-4p-mmp-m.png" --size 800
"$cli" stereogram "6/mmm1'" -o "$out/stereogram-6-mmm-grey.png" --size 800
"$cli" stereogram m-3m --subgroup 4mm --elements -o "$out/stereogram-m-3m-4mm.png" --size 600
"$cli" stereogram m-3m --subgroup 4mm --pair 3 --elements -o "$out/stereogram-m-3m-4mm-walls.png" --size 600
"$cli" stereogram --classes -o "$out/stereograms-32-classes.png" --size 1600
"$cli" stereogram --classes --positions -o "$out/stereograms-32-classes-positions.png" --size 1600
printf 'c11 168.4 c12 121.4 c44 75.4\n' |
  "$cli" surface - --type elastic --group m-3m --property young --section '(001)' --section '(1-10)' -o "$out/surface-young-copper.png" --size 1000
printf 'd11 2.3 d14 -0.67\n' |
  "$cli" surface - --type piezoelectric --group 32 --section '(001)' --section '(010)' -o "$out/surface-d-quartz.png" --size 1000
printf 'c11 165.7 c12 63.9 c44 79.6\n' |
  "$cli" surface - --type elastic --group m-3m --property group-velocity --density 2.329 --section '(001)' --section '(1-10)' \
    -o "$out/sections-group-velocity-silicon.png" --size 1000
printf 'c11 86.74 c12 6.99 c13 11.91 c14 -17.91 c33 107.2 c44 57.94\n' |
  "$cli" surface - --type elastic --group 32 --property slowness --density 2.649 --section "(0001)" --section "(2-1-10)" \
    -o "$out/sections-slowness-quartz.png" --size 1000
for f in "$out"/*.png; do
  head -c 4 "$f" | grep -q PNG || { echo "gallery: $f is not a PNG" >&2; exit 1; }
done
