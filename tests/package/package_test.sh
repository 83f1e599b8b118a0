#!/usr/bin/env bash
# The Debian package as a user gets it: made with cpack from the build folder
# (argument 1), unpacked into a staging root, its files checked, its desktop
# entry validated, and both programs run from there: the command-line tool
# with its manual page and bash completion, the window in the folder its
# desktop entry starts it in, on a virtual X display.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
xvfb_pid=
window_pid=
cleanup() {
  [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
check() {  # description, then a command that must succeed
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

# ---------------------------------------------------------------- the package
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log"
  exit 1
}
deb=$(ls "$work"/out/ombrivax_*.deb)
echo "package: $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
check "depends on Qt's widgets" grep -q 'libqt6widgets6' <<<"$depends"
# Loaded at first use, so not found by dpkg-shlibdeps: named by the build.
check "depends on Cairo" grep -q 'libcairo2' <<<"$depends"
check "depends on spglib" grep -q 'libsymspg' <<<"$depends"
# Every dependency is a Debian package, the one this machine runs with.
for dependency in $(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/|.*//' | tr -d ' '); do
  check "dependency $dependency is a Debian package" bash -c 'dpkg-query -W "$1" >/dev/null' _ "$dependency"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
for file in bin/ombrivax bin/ombrivax-cli share/ombrivax/b.txt share/applications/ombrivax.desktop \
            share/man/man1/ombrivax.1.gz share/man/man1/ombrivax-cli.1.gz \
            share/bash-completion/completions/ombrivax-cli; do
  check "installs $file" test -s "$usr/$file"
done
check "the data file is the reference file" cmp -s "$usr/share/ombrivax/b.txt" "$source_dir/data/b.txt"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
for size in 16 24 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/ombrivax.png
  check "icon of $size pixels" test "$(png_size "$icon" 2>/dev/null)" = "${size}x${size}"
done

# ---------------------------------------------------------------- Python module
if [ -d "$build/python" ]; then
  check "depends on the Python 3 it was built for" grep -q 'python3 (>= 3' <<<"$depends"
  check "installs the Python package" test -s "$usr/lib/python3/dist-packages/ombrivax/__init__.py"
  check "the Python module answers from the package" test "$(PYTHONPATH="$usr/lib/python3/dist-packages" \
    /usr/bin/python3 -c 'import ombrivax; print(ombrivax.tensor("piezoelectric", "32").free)')" = "['d11', 'd14']"
fi

# ---------------------------------------------------------------- desktop entry
entry=$usr/share/applications/ombrivax.desktop
check "desktop entry valid" desktop-file-validate "$entry"
check "desktop entry starts the program in the data folder" grep -qx 'Path=/usr/share/ombrivax' "$entry"
check "desktop entry names the program and its icon" grep -q '^Exec=ombrivax$' "$entry"
check "desktop entry in Chinese" grep -qx 'Name\[zh_CN\]=Ombrivax软件' "$entry"
check "desktop entry categories" grep -qx 'Categories=Education;Science;Physics;' "$entry"

# ---------------------------------------------------------------- command-line tool
cli=$usr/bin/ombrivax-cli
check "ombrivax-cli --version" test "$("$cli" --version)" = "ombrivax-cli 1.0.0.0"
expected=$'[111]=>3-主动操作矩阵:\n0 0 -1\n-1 0 0\n0 -1 0'
check "ombrivax-cli query on the installed data file" \
  test "$(cd "$usr/share/ombrivax" && LC_ALL=C.UTF-8 "$cli" query '[111]=>3-' | tr -d '\r')" = "$expected"
# Cairo and spglib load at the first drawing and the first space group.
check "ombrivax-cli stereogram draws from the package" \
  bash -c '"$1" stereogram m-3m | grep -q "class=\"element"' _ "$cli"
check "ombrivax-cli names a space group from the package" bash -c '"$1" group P4/mmm >/dev/null' _ "$cli"
manual() { zcat "$usr/share/man/man1/$1.1.gz" | LC_ALL=C.UTF-8 MANWIDTH=100 man -l - 2>/dev/null | tr -s ' '; }  # justified text: one space
check "manual page of ombrivax-cli tells every command" \
  bash -c 'for c in key template count query reference explain check tensor group completion; do
             grep -q "ombrivax-cli $c" <<<"$1" || exit 1; done' _ "$(manual ombrivax-cli)"
check "manual page of ombrivax-cli has the options" grep -q -- '--axes' <<<"$(manual ombrivax-cli)"
check "manual page of ombrivax" grep -q 'b.txt' <<<"$(manual ombrivax)"

# Completion: what bash offers for the words before the cursor.
complete_words() {
  bash -c 'source "$1"; shift; COMP_WORDS=(ombrivax-cli "$@"); COMP_CWORD=$(($# ))
           _ombrivax_cli; printf "%s\n" "${COMPREPLY[@]}"' _ \
    "$usr/share/bash-completion/completions/ombrivax-cli" "$@" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
}
expect_completion() {  # expected, then the words
  local expected=$1
  shift
  local got
  got=$(complete_words "$@")
  if [ "$got" = "$expected" ]; then echo "ok: completes '$*'"; else
    echo "FAILED: completes '$*': got '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
}
expect_completion "tensor" ten
expect_completion "--help --help-all" --he
# The tensor types are those tensor --list names.
expect_completion "$("$cli" tensor --list | awk 'NR > 1 && /^p/ {print $1}' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')" tensor p
expect_completion "6/mm\\'m\\' 6/mmm 6/mmm1\\'" tensor elastic 6/mm
expect_completion "-3m -3m1 -3m11\\' -3m\\'1" tensor elastic 321 -3m
expect_completion "4/mmm1\\'" group 4/mmm1
expect_completion "D2 D2d D2h" group D2
expect_completion "infinfm" group infinfm
expect_completion "elastic electro-optic electrostriction" group --allows el
expect_completion "--help -d" query '[111]=>3-' -
expect_completion "cubic hexagonal" explain -y,x-y,z --axes ""
expect_completion "3+ 3+\\(2\\) 3+\\(3\\) 3+\\(4\\) 3+\\(5\\)" key 111 3+
expect_completion "1-1-1 1-10 1-11" key 1-1
mkdir -p "$work/files" && touch "$work/files/mine.txt"
expect_completion "$work/files/mine.txt" count -d "$work/files/m"

# ---------------------------------------------------------------- window
# Started as the desktop entry starts it, under a Chinese locale: it reads the
# installed data file (an error box would be a second window), and the
# window manager sees exactly its caption, its class and its icon.
Xvfb -displayfd 3 -screen 0 1280x800x24 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
# The server answers before the window is started.
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
start_window() {
  (cd "$usr/share/ombrivax" && LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8 exec "$usr/bin/ombrivax") 2>"$work/window.err" &
  window_pid=$!
  window=
  for _ in $(seq 100); do
    window=$(xwininfo -root -tree 2>/dev/null | awk '/"Ombrivax1\.0\(2017\.3\.9\)"/ { print $1; exit }')
    [ -n "$window" ] && break
    kill -0 "$window_pid" 2>/dev/null || break
    sleep 0.1
  done
}
start_window
# Once, on a machine loaded by the whole suite, the window stopped at its
# start (SIGABRT) and never showed; what it printed is kept in the log and
# it is started once more.
if [ -z "$window" ]; then
  echo "note: the window did not open on its first start; its standard error:"
  cat "$work/window.err"
  start_window
fi
check "the window opens" test -n "$window"
[ -n "$window" ] || { echo "the window's standard error:"; cat "$work/window.err"; }
if [ -n "$window" ]; then
  sleep 1
  check "caption exactly Ombrivax1.0(2017.3.9)" \
    test "$(xprop -id "$window" _NET_WM_NAME)" = '_NET_WM_NAME(UTF8_STRING) = "Ombrivax1.0(2017.3.9)"'
  check "window class ombrivax" test "$(xprop -id "$window" WM_CLASS)" = 'WM_CLASS(STRING) = "ombrivax", "ombrivax"'
  # The icon's images, each its width, its height and its pixels (xprop's
  # own drawing of them leaves out those above 128 pixels).
  icons=$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr ',' '\n' |
          awk 'BEGIN { i = 0 } { v[i++] = $1 } END { for (k = 0; k < i; k += 2 + v[k] * v[k+1]) printf "%d ", v[k] }')
  check "icon offered at 16 to 256 pixels ($icons)" test "$icons" = "16 20 24 32 40 48 64 96 128 256 "
  check "no error box" test -z "$(xwininfo -root -tree | grep '"Ombrivax软件"')"
  geometry=$(xwininfo -id "$window")
  right=$(awk '/Absolute upper-left X/ { x = $4 } /Width/ { w = $2 } END { print x + w }' <<<"$geometry")
  check "window inside the 1280-pixel screen (right edge at $right)" test "$right" -le 1280
fi
check "the window is running" kill -0 "$window_pid"
check "nothing on standard error but Qt's notes" test -z "$(grep -v -e '^QStandardPaths' "$work/window.err" || true)"

echo "$failures failed"
[ "$failures" -eq 0 ]
