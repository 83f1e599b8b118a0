#!/usr/bin/env bash
# Which shared libraries a command-line process loads (argument 1: the
# program): the commands that do not draw with Cairo (PDF, PNG) and name no
# space group start without Cairo (and fontconfig, freetype, X11 it brings),
# spglib and the OpenMP runtime; drawing and space groups load them when
# first used.
set -euo pipefail
cli=$1
failures=0
loaded() {  # the libraries the dynamic loader maps while running the command
  { LD_DEBUG=files "$cli" "$@" 2>&1 >/dev/null || true; } | sed -n 's/.*file=\([^ ]*\) \[0\];  needed by.*/\1/p; s/.*file=\([^ ]*\) \[0\];  dynamically loaded by.*/\1/p' |
    sort -u | tr '\n' ' '
}
expect() {  # description, "without" or "with", library pattern, command...
  local what=$1 mode=$2 pattern=$3
  shift 3
  local libs
  libs=$(loaded "$@")
  if { [ "$mode" = without ] && ! grep -qE "$pattern" <<<"$libs"; } ||
     { [ "$mode" = with ] && grep -qE "$pattern" <<<"$libs"; }; then
    echo "ok: $what"
  else
    echo "FAILED: $what (loaded: $libs)"
    failures=$((failures + 1))
  fi
}
unused='libcairo|libfontconfig|libfreetype|libX11|libpixman|libsymspg|libgomp'
expect "--version loads neither drawing nor spglib" without "$unused" --version
expect "a key loads neither drawing nor spglib" without "$unused" key '[001]' '4+'
expect "a tensor form loads neither" without "$unused" tensor piezoelectric 32
# SVG is written without Cairo; PDF and PNG are drawn with it.
expect "an SVG stereogram loads no Cairo" without "$unused" stereogram m
png=$(mktemp -d)
trap 'rm -rf "$png"' EXIT
expect "a PNG stereogram loads Cairo" with libcairo stereogram m -o "$png/m.png"
expect "a space group loads spglib" with libsymspg group P4/mmm
exit $((failures > 0))
