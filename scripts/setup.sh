#!/usr/bin/env bash
# Installs what building and testing Ombrivax needs, from Debian's archive,
# and only what is missing: on a machine that has it all, this is quick.
# Packages named as arguments are installed too (the screenshot script's, the
# Windows build's).
set -euo pipefail

packages=(cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev nlohmann-json3-dev qt6-base-dev
          # pictures: Cairo, and the font their text is drawn in
          libcairo2-dev fonts-dejavu-core
          # the Python module and its tests
          python3-dev pybind11-dev python3-numpy python3-pytest python3-setuptools python3-pip
          # the screening of many structure files on a Dask cluster, in the docs and its test
          python3-dask python3-distributed
          # structure files: gemmi's CIF parser (its headers need PEGTL, which the
          # gemmi-dev package does not pull in)
          gemmi-dev tao-pegtl-dev
          qt6-translations-l10n libsymspg-dev fonts-noto-cjk locales grep
          # pdflatex, for the test that the --latex forms compile
          texlive-latex-base
          # the Debian package and its test: manual pages, the libraries it
          # links (CPack's DEB generator runs file on them), the desktop entry,
          # the window on a virtual display
          help2man dpkg-dev file man-db desktop-file-utils xvfb x11-utils
          # the window's frame under a window manager (its test skips without them)
          openbox xdotool wmctrl "$@")
# Locales the tests switch to: a double-byte Chinese code page, its UTF-8
# counterpart, and one whose decimal separator is a comma.
locales=("zh_CN GBK zh_CN.gbk" "zh_CN UTF-8 zh_CN.utf8" "de_DE UTF-8 de_DE.utf8" "en_US UTF-8 en_US.utf8")

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

have=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]')
for entry in "${locales[@]}"; do
  read -r source charmap name <<<"$entry"
  if ! grep -qx "$(echo "$name" | tr '[:upper:]' '[:lower:]')" <<<"$have"; then
    echo "setup: generating locale $name"
    as_root localedef -i "$source" -f "$charmap" "$name" || echo "setup: could not generate $name; tests that need it are skipped"
  fi
done
