#!/usr/bin/env bash
# Builds the libraries, the command-line tool and their tests for 64-bit
# Windows with Debian's mingw-w64 cross compiler into build-windows/, and
# runs the tests under Wine: each program in en_US.UTF-8 (code page 1252),
# those of the lookup and the command-line tool also in zh_CN.GBK (936).
# Installs what is missing first. The window is left out: Debian has no Qt
# for Windows. The tool is build-windows/cli/ombrivax-cli.exe, one file, and
# beside it the font of its PDF and PNG pictures (DejaVuSans*.ttf).
# spglib and Cairo (with pixman, zlib, libpng and FreeType) are built for
# Windows from Debian's source packages into a cache outside the work tree
# (OMBRIVAX_WINDOWS_CACHE, by default /var/cache/ombrivax/windows-HASH of the
# versions and options), with gemmi's and PEGTL's headers beside them,
# written once: its stamp is written last, so a build cut short starts again.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-source.sh
bash scripts/setup.sh g++-mingw-w64-x86-64-posix wine wine64 googletest dpkg-dev gemmi-dev tao-pegtl-dev

jobs=${JOBS:-$(nproc)}
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
host=x86_64-w64-mingw32
debian_sources_list spglib
spglib_options="-DCMAKE_BUILD_TYPE=Release -DUSE_OMP=OFF"
cairo_sources=(zlib libpng1.6 freetype pixman cairo)
cairo_options="static, -O2; FreeType without HarfBuzz, bzip2, Brotli and PNG; Cairo with FreeType, Windows fonts, PNG, PDF, SVG"
key="mingw $(version_of g++-mingw-w64-x86-64-posix) spglib $(version_of libsymspg-dev) $spglib_options"
key+=" gemmi $(version_of gemmi-dev) pegtl $(version_of tao-pegtl-dev)"
for source in "${cairo_sources[@]}"; do key+=" $(archive_source "$source")"; done
key+=" $cairo_options"
cache=${OMBRIVAX_WINDOWS_CACHE:-/var/cache/ombrivax/windows-$(printf '%s' "$key" | sha256sum | cut -c1-12)}

# Cairo and what it needs, static, into the cache: zlib and libpng and
# FreeType with CMake, pixman and Cairo with their configure scripts.
build_cairo() {
  local src=$cache/src c=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$cache")
  local z=(-DZLIB_LIBRARY="$cache/lib/libz.a" -DZLIB_INCLUDE_DIR="$cache/include")
  for source in "${cairo_sources[@]}"; do debian_archive_source "$source" "$src"; done
  # zlib: its static library alone (Debian's tarball lacks the resource
  # file of the DLL).
  cmake -S "$src/zlib" -B "$src/zlib-build" "${c[@]}" >/dev/null
  cmake --build "$src/zlib-build" -j"$jobs" --target zlibstatic >/dev/null
  cp "$src/zlib-build/libzlibstatic.a" "$cache/lib/libz.a"
  cp "$src/zlib/zlib.h" "$src/zlib-build/zconf.h" "$cache/include/"
  mkdir -p "$cache/lib/pkgconfig"
  printf 'Name: zlib\nDescription: zlib\nVersion: 1.2\nLibs: -L%s/lib -lz\nCflags: -I%s/include\n' "$cache" "$cache" \
    >"$cache/lib/pkgconfig/zlib.pc"
  cmake -S "$src/libpng1.6" -B "$src/png-build" "${c[@]}" "${z[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF >/dev/null
  cmake --build "$src/png-build" -j"$jobs" >/dev/null && cmake --install "$src/png-build" >/dev/null
  cmake -S "$src/freetype" -B "$src/freetype-build" "${c[@]}" "${z[@]}" -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON >/dev/null
  cmake --build "$src/freetype-build" -j"$jobs" >/dev/null && cmake --install "$src/freetype-build" >/dev/null
  local env=(env CC=$host-gcc-posix CXX=$host-g++-posix CFLAGS=-O2 PKG_CONFIG_LIBDIR="$cache/lib/pkgconfig" PKG_CONFIG_PATH=)
  mkdir -p "$src/pixman-build" "$src/cairo-build"
  (cd "$src/pixman-build" && "${env[@]}" ../pixman/configure --host=$host --prefix="$cache" --disable-shared \
     --enable-static --disable-gtk --disable-libpng >/dev/null && make -j"$jobs" >/dev/null && make install >/dev/null)
  # Debian's patches of Cairo change configure.ac and Makefile.am for its
  # own build, which remakes them: here the tarball's generated files stand.
  (cd "$src/cairo" && touch aclocal.m4 && sleep 1 && touch configure config.h.in && find . -name Makefile.in -exec touch {} +)
  (cd "$src/cairo-build" && "${env[@]}" ../cairo/configure --host=$host --prefix="$cache" --disable-shared --enable-static \
     --enable-win32 --enable-win32-font --enable-ft --disable-fc --enable-png --enable-pdf --enable-svg --disable-ps \
     --disable-xlib --disable-xcb --disable-gobject --disable-interpreter --disable-trace --disable-script \
     CPPFLAGS="-I$cache/include" LDFLAGS="-L$cache/lib" >/dev/null &&
   make -j"$jobs" -C src >/dev/null 2>&1 && make -C src install >/dev/null)
}

build_dependencies() {
  echo "windows: building spglib $(version_of libsymspg-dev) and Cairo for Windows into $cache"
  debian_cache_folder "$cache"
  debian_source libsymspg-dev spglib "$cache/src"
  # The static library alone, without OpenMP: linked into the one program.
  # shellcheck disable=SC2086
  cmake -S "$cache/src/spglib" -B "$cache/src/spglib-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" $spglib_options >/dev/null
  cmake --build "$cache/src/spglib-build" -j"$jobs" --target symspg_static >/dev/null
  cp "$cache/src/spglib-build/libsymspg.a" "$cache/lib/"
  cp "$cache/src/spglib/src/spglib.h" "$cache/include/"
  # The headers-only libraries, in a folder of their own (not /usr/include,
  # whose other headers are the host's).
  cp -r /usr/include/gemmi /usr/include/tao "$cache/include/"
  build_cairo
  rm -rf "$cache/src"
  echo "$key" >"$cache/stamp"
}
[ -f "$cache/stamp" ] || build_dependencies

# Structure files and pictures named: a build folder configured before they
# were in the Windows build has them off in its cache.
build=build-windows
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DOMBRIVAX_WINDOW=OFF -DOMBRIVAX_PICTURES=ON -DOMBRIVAX_SPACE_GROUPS=ON -DOMBRIVAX_STRUCTURES=ON \
      -DOMBRIVAX_CAIRO=ON -DOMBRIVAX_CAIRO_ROOT="$cache" \
      -DSPGLIB_INCLUDE_DIR="$cache/include" -DSPGLIB_LIBRARY="$cache/lib/libsymspg.a" \
      -DGEMMI_INCLUDE_DIR="$cache/include" >/dev/null
cmake --build "$build" -j"$jobs"

# The same settings as the toolchain's emulator: no display, no offer to
# download Mono or Gecko, the prefix (the Windows folders) in the build.
wine_env=(env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all
          WINEDLLOVERRIDES=mscoree,mshtml=)
# One Wine server for all the tests, rather than one started for each, with
# Wine's own services running: started by a test, they would hold its output
# open, and CTest would wait for them.
mkdir -p "$build/wine"
"${wine_env[@]}" wineserver --kill 2>/dev/null || true
"${wine_env[@]}" wineserver --persistent
trap '"${wine_env[@]}" wineserver --kill' EXIT
# Wine fills its prefix on its first start, which takes a while: once here,
# not in every test that starts at the same time.
echo "windows: starting Wine in $build/wine"
"${wine_env[@]}" wine wineboot --init </dev/null >/dev/null 2>&1

(cd "$build" && ctest --output-on-failure -j"$jobs")

# Structure files and pictures (SVG and PNG) as on Linux: the native tool's output, and
# the program's under Wine in code page 936 (compared with the native tool's
# in zh_CN.GBK, byte for byte) and 1252 (its text read back into UTF-8, where
# the native tool's is all in code page 1252). The files are copied beside
# the runs, one of them with atom labels outside ASCII.
[ -d build ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs" --target ombrivax-cli >/dev/null
compare=$build/compare
rm -rf "$compare"
mkdir -p "$compare"
cp tests/data/structures/{rutile.cif,quartz.cif,Cr2O3.mcif} "$compare/"
sed "s/^Ti1 /'Tié1' /; s/^O1 /'O石1' /" tests/data/structures/rutile.cif >"$compare/labels.cif"
printf 'c11 168.4 c12 121.4 c44 75.4\n' >"$compare/copper.txt"
cases=(
  "crystal rutile.cif"
  "crystal labels.cif"
  "crystal quartz.cif --tensor piezoelectric"
  "crystal Cr2O3.mcif --tensor magnetoelectric"
  "crystal labels.cif --json"
  "stereogram m-3m --form {110} -o RUN/m-3m.svg"
  "stereogram 4/mmm --subgroup mmm"
  "surface copper.txt --type elastic --group m-3m --property young --section 001 --section 1-10"
  "surface copper.txt --type elastic --group m-3m --property shear-max -o RUN/shear.svg"
  "species 4/mmm 4mm --stereograms RUN/states"
  "stereogram 4/mmm --subgroup mmm -o RUN/4mmm.png"
  "surface copper.txt --type elastic --group m-3m --property young --section 001 -o RUN/young.png --size 300"
  "species 4/mmm 4mm --stereograms RUN/png-states --format png"
)
failed=0
# Two outputs the same: the same bytes, or for JSON the same values with
# numbers equal to 1e-12 (the last bits of a floating-point result, which
# the C libraries' sine and cosine round differently: 2.8128e-16 for a zero).
same() {
  cmp -s "$1" "$2" && return 0
  python3 - "$1" "$2" <<'PY' 2>/dev/null
import json, sys
def same(a, b):
    if isinstance(a, float) or isinstance(b, float):
        return isinstance(a, (int, float)) and isinstance(b, (int, float)) and abs(a - b) <= 1e-12 * max(1, abs(a), abs(b))
    if isinstance(a, dict):
        return isinstance(b, dict) and a.keys() == b.keys() and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return isinstance(b, list) and len(a) == len(b) and all(map(same, a, b))
    return a == b
sys.exit(0 if same(*(json.load(open(f, encoding="utf-8", errors="surrogateescape")) for f in sys.argv[1:])) else 1)
PY
}
# run NAME LOCALE PROGRAM...: each case's output in $compare/NAME/N, the
# files it writes in $compare/NAME/files.
run() {
  local name=$1 locale=$2 n=0 line
  shift 2
  mkdir -p "$compare/$name/files"
  for line in "${cases[@]}"; do
    n=$((n + 1))
    read -r -a args <<<"${line//RUN/$name/files}"
    (cd "$compare" && env LC_ALL="$locale" "$@" "${args[@]}" >"$name/$n" 2>&1 </dev/null) || echo "exit $?" >>"$compare/$name/$n"
  done
}
native=$PWD/build/cli/ombrivax-cli
program=("${wine_env[@]}" wine "$PWD/$build/cli/ombrivax-cli.exe")
run native-gbk zh_CN.GBK "$native"
run wine-gbk zh_CN.GBK "${program[@]}"
run native-utf8 C.UTF-8 "$native"
run wine-1252 en_US.UTF-8 "${program[@]}"
n=0
for line in "${cases[@]}"; do
  n=$((n + 1))
  if ! same "$compare/native-gbk/$n" "$compare/wine-gbk/$n"; then
    echo "windows: '$line' in code page 936 differs from the native tool's in zh_CN.GBK:"
    diff "$compare/native-gbk/$n" "$compare/wine-gbk/$n" | head -20 || true
    failed=1
  fi
  # JSON is UTF-8 in every code page; text only where the native text is
  # all in code page 1252.
  if [[ $line == *--json* ]]; then
    cp "$compare/wine-1252/$n" "$compare/wine-1252/$n.utf8"
  elif iconv -f UTF-8 -t CP1252 "$compare/native-utf8/$n" >/dev/null 2>&1; then
    iconv -f CP1252 -t UTF-8 "$compare/wine-1252/$n" >"$compare/wine-1252/$n.utf8"
  else
    echo "windows: '$line' not compared in code page 1252 (the code page lacks some of its characters)"
    continue
  fi
  if ! same "$compare/native-utf8/$n" "$compare/wine-1252/$n.utf8"; then
    echo "windows: '$line' in code page 1252 differs from the native tool's:"
    diff "$compare/native-utf8/$n" "$compare/wine-1252/$n.utf8" | head -20 || true
    failed=1
  fi
done
# The pictures written to files, byte for byte.
for pair in "native-gbk wine-gbk" "native-utf8 wine-1252"; do
  read -r a b <<<"$pair"
  diff -r "$compare/$a/files" "$compare/$b/files" >/dev/null 2>&1 ||
    { echo "windows: the pictures of $b differ from $a's"; diff -rq "$compare/$a/files" "$compare/$b/files" || true; failed=1; }
done
[ "$failed" = 0 ] && echo "windows: ${#cases[@]} commands give the native tool's output in code pages 936 and 1252"
exit "$failed"
