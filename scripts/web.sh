#!/usr/bin/env bash
# The web page: the commands built for WebAssembly with Debian's emscripten,
# run in the page's own browser (web/).
#   bash scripts/web.sh build   builds the site into build-web/site/
#   bash scripts/web.sh test    builds it and the native tool, then tests the
#                               page in Debian's chromium (web/tests/)
#   bash scripts/web.sh serve   builds it and serves it on 127.0.0.1 (PORT, 8036)
# GMP and spglib are built for WebAssembly from Debian's source packages into
# a cache outside the work tree (OMBRIVAX_WASM_CACHE, by default
# /var/cache/ombrivax/wasm-HASH of the versions and options), written once:
# its stamp is written last, so a build cut short starts again.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
action=${1:-build}
case "$action" in build | test | serve) ;; *) echo "usage: bash scripts/web.sh build|test|serve" >&2; exit 2 ;; esac

source scripts/debian-source.sh
# Node.js and npm: Debian's, unless the machine has them already (from
# another source, whose nodejs conflicts with Debian's npm).
extra=(emscripten dpkg-dev autoconf automake libtool m4 gemmi-dev tao-pegtl-dev nlohmann-json3-dev)
command -v node >/dev/null || extra+=(nodejs)
command -v npm >/dev/null || extra+=(npm)
[ "$action" = test ] && extra+=(chromium)
bash scripts/setup.sh "${extra[@]}"

jobs=${JOBS:-$(nproc)}
# emcc's optimised links run Node.js programs that need Debian's node modules.
export NODE_PATH=/usr/share/nodejs
flags="-O2 -fwasm-exceptions"
gmp_version=$(version_of libgmp-dev)
spglib_version=$(version_of libsymspg-dev)
key="emscripten $(version_of emscripten) gmp $gmp_version spglib $spglib_version $flags"
key+=" gemmi $(version_of gemmi-dev) pegtl $(version_of tao-pegtl-dev) json $(version_of nlohmann-json3-dev)"
hash=$(printf '%s' "$key" | sha256sum | cut -c1-12)
cache=${OMBRIVAX_WASM_CACHE:-/var/cache/ombrivax/wasm-$hash}

build_dependencies() {
  echo "web: building GMP $gmp_version and spglib $spglib_version for WebAssembly into $cache"
  debian_cache_folder "$cache"
  debian_sources_list gmp
  debian_source libgmp-dev gmp "$cache/src"
  debian_source libsymspg-dev spglib "$cache/src"
  # GMP: Debian's tarball lacks doc/, so the build files are made again.
  (cd "$cache/src/gmp" &&
   autoreconf -fi >/dev/null 2>&1 &&
   CFLAGS="$flags" CXXFLAGS="$flags" emconfigure ./configure --host=none --disable-assembly --enable-cxx \
     --disable-shared --enable-static --prefix="$cache" >/dev/null &&
   emmake make -j"$jobs" >/dev/null && emmake make install >/dev/null)
  # spglib: without OpenMP, its static library alone (the shared one, which
  # emscripten makes static too, would be written to the same file at the
  # same time).
  emcmake cmake -S "$cache/src/spglib" -B "$cache/src/spglib-build" -DCMAKE_BUILD_TYPE=Release -DUSE_OMP=OFF \
    -DCMAKE_C_FLAGS="$flags" >/dev/null
  cmake --build "$cache/src/spglib-build" -j"$jobs" --target symspg_static >/dev/null
  cp "$cache/src/spglib-build/libsymspg.a" "$cache/lib/"
  cp "$cache/src/spglib/src/spglib.h" "$cache/include/"
  # The headers-only libraries, in a folder of their own (not /usr/include,
  # whose other headers are the host's).
  cp -r /usr/include/gemmi /usr/include/tao /usr/include/nlohmann "$cache/include/"
  rm -rf "$cache/src"
  echo "$key" >"$cache/stamp"
}
[ -f "$cache/stamp" ] || build_dependencies

build=build-web
# -O2: -Os and -Oz make the module 5 to 8 times slower for 13 % less.
# Pictures named: a build folder configured before they were in the page has
# them off in its cache.
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DOMBRIVAX_WEB=ON -DOMBRIVAX_PICTURES=ON \
  -DCMAKE_CXX_FLAGS="-fwasm-exceptions" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS="-fwasm-exceptions -O2" \
  -DCMAKE_FIND_ROOT_PATH="$cache" \
  -DGMPXX_INCLUDE_DIR="$cache/include" -DGMPXX_LIBRARY="$cache/lib/libgmpxx.a" \
  -DGMP_LIBRARY="$cache/lib/libgmp.a" \
  -DSPGLIB_INCLUDE_DIR="$cache/include" -DSPGLIB_LIBRARY="$cache/lib/libsymspg.a" \
  -DGEMMI_INCLUDE_DIR="$cache/include" -DOMBRIVAX_HOST_JSON_INCLUDE="$cache/include" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" >/dev/null
cmake --build "$build" -j"$jobs"
site=$build/site
echo "web: the site is $site ($(du -sh "$site" | cut -f1))"

case "$action" in
  test)
    # The native tool the page's text is compared with.
    [ -d build ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j"$jobs" --target ombrivax-cli
    (cd web/tests && npm ci --no-audit --no-fund --silent)
    OMBRIVAX_SITE="$root/$site" OMBRIVAX_CLI="$root/build/cli/ombrivax-cli" \
      node --test --test-concurrency=1 web/tests/
    OMBRIVAX_SITE="$root/$site" node web/tests/bench.mjs
    ;;
  serve)
    port=${PORT:-8036}
    echo "web: serving $site on http://127.0.0.1:$port/ (Ctrl-C ends)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
    ;;
esac
