# Sourced by the scripts that build libraries for another target from
# Debian's source packages (web.sh, windows.sh): running as root, and the
# archive's deb-src entries.

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt-get source needs deb-src entries: the archive's own, added once.
debian_sources_list() {
  if ! apt-get source --print-uris "$1" >/dev/null 2>&1; then
    echo "$(basename "$0" .sh): adding deb-src entries for Debian's source packages"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        as_root tee /etc/apt/sources.list.d/ombrivax-deb-src.sources >/dev/null
    else
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | as_root tee /etc/apt/sources.list.d/ombrivax-deb-src.list >/dev/null
    fi
    as_root apt-get update -q
  fi
}

# Makes the folder CACHE for the user and empties what a build cut short left.
debian_cache_folder() {
  as_root mkdir -p "$1"
  as_root chown "$(id -u):$(id -g)" "$1"
  rm -rf "$1/src" "$1/include" "$1/lib"
  mkdir -p "$1/src" "$1/include" "$1/lib"
}

# The version of the installed binary package PACKAGE.
version_of() { dpkg-query -W -f='${Version}' "$1"; }

# Unpacks the source of the installed PACKAGE (its binary NMU suffix
# "+bN" dropped) as SOURCE in the folder FOLDER.
debian_source() {
  local package=$1 source=$2 folder=$3 version
  version=$(version_of "$package")
  (cd "$folder" && apt-get source -q --download-only "$source=${version%+b*}" >/dev/null &&
   dpkg-source -x --no-check "${source}"_*.dsc "$source" >/dev/null)
}

# The archive's source package SOURCE as it names its .dsc ("pixman_0.42.2-1.dsc").
archive_source() { apt-get source --print-uris "$1" 2>/dev/null | grep -o "[^ /']*\.dsc" | head -1; }

# Unpacks the archive's source package SOURCE in FOLDER as FOLDER/SOURCE.
# Where the archive has the upstream tarball but not Debian's diff of a
# format 1.0 package (which adds Debian's packaging), the tarball alone.
debian_archive_source() {
  local source=$1 folder=$2
  (cd "$folder" && { apt-get source -q --download-only "$source" >/dev/null 2>&1 || true; } &&
   if dpkg-source -x --no-check "${source}"_*.dsc "$source" >/dev/null 2>&1; then :; else
     echo "$(basename "$0" .sh): Debian's diff of $source is missing from the archive: its upstream tarball alone"
     rm -rf "$source" && mkdir "$source" && tar -xf "${source}"_*.orig.tar.* -C "$source" --strip-components=1
   fi)
}
