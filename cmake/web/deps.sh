#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2 and its image/ttf/mixer companions, libpng, zlib, freetype,
# SQLite, libmd's MD5) from Debian's source packages with emscripten, once per set of versions, into a cache
# folder outside the repository. Prints the install prefix on its last line.
set -euo pipefail

cache_root=${TRENCHLINE_WEB_CACHE:-$HOME/.cache/trenchline-web}
jobs=${TRENCHLINE_WEB_JOBS:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Source package names; zlib and libpng come from the main suite (the security builds are not downloadable).
SOURCES=(zlib/bookworm libpng1.6/bookworm freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer sqlite3 libmd)

log() { echo "web-deps: $*" >&2; }

# A private apt configuration with deb-src lines for the system's own mirror and suites.
apt_dir=$cache_root/apt
mkdir -p "$apt_dir/lists/partial"
if [[ ! -s $apt_dir/sources.list ]]; then
  : >"$apt_dir/sources.list.new"
  for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list; do
    [[ -f $f ]] || continue
    if [[ $f == *.sources ]]; then
      # deb822: one stanza per block; keep the debian ones.
      awk 'BEGIN{RS="";FS="\n"} {uri="";suites="";comp=""; for(i=1;i<=NF;i++){
             if($i ~ /^URIs:/){sub(/^URIs: */,"",$i);uri=$i}
             if($i ~ /^Suites:/){sub(/^Suites: */,"",$i);suites=$i}
             if($i ~ /^Components:/){sub(/^Components: */,"",$i);comp=$i}}
           if(uri ~ /debian/){n=split(suites,s," "); for(j=1;j<=n;j++) print "deb-src [trusted=yes] " uri " " s[j] " " comp}}' \
        "$f" >>"$apt_dir/sources.list.new"
    else
      grep -E '^deb +[^[]*debian' "$f" | sed 's/^deb /deb-src [trusted=yes] /' >>"$apt_dir/sources.list.new" || true
    fi
  done
  mv "$apt_dir/sources.list.new" "$apt_dir/sources.list"
fi
APT=(apt-get -q -o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o Dir::Etc::sourceparts=-
     -o "Dir::State::Lists=$apt_dir/lists" -o Debug::NoLocking=1)
APT_CACHE=(apt-cache -o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o Dir::Etc::sourceparts=-
           -o "Dir::State::Lists=$apt_dir/lists")

# The versions decide the cache key; read them without downloading anything more than the index.
if ! ls "$apt_dir"/lists/*Sources* >/dev/null 2>&1; then
  log "reading the source index"
  "${APT[@]}" update >&2
fi
versions=()
for s in "${SOURCES[@]}"; do
  name=${s%%/*}
  v=$("${APT_CACHE[@]}" showsrc --only-source "$name" 2>/dev/null | awk '/^Version:/{print $2}' | sort -V | head -1)
  versions+=("$name=$v")
done
emver=$(dpkg-query -W -f='${Version}' emscripten)
key=$(printf '%s\n' "${versions[@]}" "emscripten=$emver" "recipe=2" | sha256sum | cut -c1-16)
root=$cache_root/$key
prefix=$root/prefix
if [[ -f $prefix/.done ]]; then
  echo "$prefix"
  exit 0
fi

log "building the libraries into $root (${versions[*]})"
src=$root/src
rm -rf "$src" "$prefix"
mkdir -p "$src" "$prefix/include" "$prefix/lib"
(cd "$src" && "${APT[@]}" source --download-only "${SOURCES[@]}" >&2)
for dsc in "$src"/*.dsc; do
  (cd "$src" && dpkg-source --no-check -x "$(basename "$dsc")" >&2)
done
dir_of() { find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | head -1; }

CMAKE_COMMON=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_PREFIX_PATH=$prefix"
              "-DCMAKE_FIND_ROOT_PATH=$prefix" -DBUILD_SHARED_LIBS=OFF "-DCMAKE_C_FLAGS=-Oz"
              "-DZLIB_LIBRARY=$prefix/lib/libz.a" "-DZLIB_INCLUDE_DIR=$prefix/include")
cmake_lib() {
  local dir=$1; shift
  local b=$dir/build-web
  emcmake cmake -S "$dir" -B "$b" "${CMAKE_COMMON[@]}" "$@" >&2
  emmake make -C "$b" -j "$jobs" install >&2
}

log "zlib"
(cd "$(dir_of zlib)" && CFLAGS=-Oz emconfigure ./configure --static --prefix="$prefix" >&2 && emmake make -j "$jobs" install >&2)
log "libpng"
cmake_lib "$(dir_of libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF
log "freetype"
cmake_lib "$(dir_of freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
log "SDL2 (the slow one)"
cmake_lib "$(dir_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
log "SDL2_image"
cmake_lib "$(dir_of libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SHARED=OFF -DSDL2IMAGE_SVG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  "-DPNG_LIBRARY=$prefix/lib/libpng16.a" "-DPNG_PNG_INCLUDE_DIR=$prefix/include"
log "SDL2_ttf"
cmake_lib "$(dir_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  "-DFREETYPE_LIBRARY=$prefix/lib/libfreetype.a" "-DFREETYPE_INCLUDE_DIRS=$prefix/include/freetype2"
log "SDL2_mixer"
cmake_lib "$(dir_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF

log "sqlite3"
sq=$(dir_of sqlite3)
(cd "$sq" && mkdir -p host && cd host && ../configure --disable-tcl >&2 && make sqlite3.c >&2 &&
  emcc -Oz -c sqlite3.c -o sqlite3.o -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 &&
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/")

log "libmd (MD5)"
md=$(dir_of libmd)
mkdir -p "$md/web" && : >"$md/web/config.h"
emcc -Oz -c "$md/src/md5.c" -I "$md/web" -I "$md/include" -o "$md/web/md5.o"
emar rcs "$prefix/lib/libmd5.a" "$md/web/md5.o"
mkdir -p "$prefix/include/md"
cp "$md/include/md5.h" "$prefix/include/md/md5.h"

# nlohmann/json is header-only; a private include folder keeps /usr/include off the emcc line.
mkdir -p "$prefix/include/nlohmann"
cp -r /usr/include/nlohmann/. "$prefix/include/nlohmann/"

printf '%s\n' "${versions[@]}" "emscripten=$emver" >"$root/VERSIONS"
touch "$prefix/.done"
log "done"
echo "$prefix"
