#!/usr/bin/env bash
# Cross-builds the third-party libraries (libjpeg-turbo, libpng, giflib,
# GoogleTest/GoogleMock) once per target into a cache prefix that later
# builds reuse. The last line of standard output is the prefix; progress and
# errors go to standard error.
#
#   deps/build-deps.sh <triple> [<cache-root>]
set -euo pipefail

readonly SOURCE_PACKAGES=(libjpeg-turbo libpng1.6 giflib)
readonly GOOGLETEST_SRC=/usr/src/googletest
readonly DEB_SRC_LIST=/etc/apt/sources.list.d/tessaroxa-src.sources
readonly STAMP_NAME=tessaroxa-deps.stamp
readonly APT_LOCK_WAIT=(-o DPkg::Lock::Timeout=600)
export DEBIAN_FRONTEND=noninteractive

SCRIPT_PATH=$(readlink -f -- "${BASH_SOURCE[0]}")
readonly SCRIPT_PATH
readonly DEPS_DIR=${SCRIPT_PATH%/*}
readonly REPO_DIR=${DEPS_DIR%/*}

TRIPLE=
CACHE_ROOT=
PREFIX=
TOOLCHAIN=
SOURCES_DIR=
LOGS_DIR=
WORK=
SOURCES_LOCK_FD=
TARGET_LOCK_FD=
declare -A VERSION=()

say() { printf 'tessaroxa deps: %s\n' "$*" >&2; }
die() {
  say "$*"
  exit 1
}

usage() {
  cat >&2 <<'EOF'
usage: deps/build-deps.sh <triple> [<cache-root>]
  <triple>      x86_64-w64-mingw32 or i686-w64-mingw32
  <cache-root>  default: ${TESSAROXA_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessaroxa-deps}
Builds libjpeg-turbo, libpng, giflib and GoogleTest into <cache-root>/<triple>
and prints that prefix as the last line of standard output.
EOF
  exit 2
}

parse_args() {
  (($# == 1 || $# == 2)) || usage
  case $1 in
    x86_64-w64-mingw32 | i686-w64-mingw32) TRIPLE=$1 ;;
    *) usage ;;
  esac
  local root=${2:-${TESSAROXA_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessaroxa-deps}}
  [[ -n $root ]] || usage
  CACHE_ROOT=$(realpath -m -- "$root")
  PREFIX=$CACHE_ROOT/$TRIPLE
  SOURCES_DIR=$CACHE_ROOT/sources
  LOGS_DIR=$CACHE_ROOT/logs
  TOOLCHAIN=$REPO_DIR/cmake/toolchains/$TRIPLE.cmake
  [[ -f $TOOLCHAIN ]] || die "toolchain file $TOOLCHAIN is missing"
}

# --- What the prefix should hold -------------------------------------------

# Fills VERSION with the newest source version apt knows for each package;
# a package apt cannot find is left out.
read_source_versions() {
  local pkg version
  VERSION=()
  while read -r pkg version; do
    if [[ -z ${VERSION[$pkg]:-} ]] || dpkg --compare-versions "$version" gt "${VERSION[$pkg]}"; then
      VERSION[$pkg]=$version
    fi
  done < <(apt-cache showsrc --only-source "${SOURCE_PACKAGES[@]}" 2>/dev/null |
    awk '/^Package: / { pkg = $2 } /^Version: / { print pkg, $2 }')
}

all_versions_known() {
  local pkg
  for pkg in "${SOURCE_PACKAGES[@]}"; do
    [[ -n ${VERSION[$pkg]:-} ]] || return 1
  done
}

googletest_version() {
  dpkg-query -W -f='${Version}' googletest 2>/dev/null || true
}

sha256_of() { sha256sum -- "$1" | cut -d' ' -f1; }

stamp_text() {
  local pkg
  printf 'triple %s\n' "$TRIPLE"
  for pkg in "${SOURCE_PACKAGES[@]}"; do
    printf '%s %s\n' "$pkg" "${VERSION[$pkg]}"
  done
  printf 'googletest %s\n' "$(googletest_version)"
  printf 'build-deps.sh sha256 %s\n' "$(sha256_of "$SCRIPT_PATH")"
  printf 'giflib/CMakeLists.txt sha256 %s\n' "$(sha256_of "$DEPS_DIR/giflib/CMakeLists.txt")"
  printf '%s sha256 %s\n' "${TOOLCHAIN##*/}" "$(sha256_of "$TOOLCHAIN")"
}

stamp_is_current() {
  all_versions_known || return 1
  [[ -f $PREFIX/$STAMP_NAME ]] || return 1
  [[ "$(<"$PREFIX/$STAMP_NAME")" == "$(stamp_text)" ]]
}

# --- Host set-up ------------------------------------------------------------

wait_for_lock() { # <descriptor open on the lock file> <lock file>
  if ! flock -n "$1"; then
    say "waiting for $2 (another build holds it)"
    flock "$1"
  fi
}

apt_install() {
  say "installing $*"
  if ! apt-get install -y -qq --no-install-recommends "${APT_LOCK_WAIT[@]}" "$@" >&2; then
    apt-get update -qq "${APT_LOCK_WAIT[@]}" >&2 || true
    apt-get install -y -qq --no-install-recommends "${APT_LOCK_WAIT[@]}" "$@" >&2 ||
      die "could not install $*; install them by hand and run again"
  fi
}

ensure_host_tools() {
  local compiler_pkg=g++-mingw-w64-x86-64-posix missing=()
  [[ $TRIPLE == i686-* ]] && compiler_pkg=g++-mingw-w64-i686-posix
  command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
  command -v cmake >/dev/null || missing+=(cmake)
  command -v ninja >/dev/null || missing+=(ninja-build)
  command -v nasm >/dev/null || missing+=(nasm)
  command -v "$TRIPLE-g++-posix" >/dev/null || missing+=("$compiler_pkg")
  [[ -f /usr/$TRIPLE/lib/libz.a ]] || missing+=(libz-mingw-w64-dev)
  [[ -f $GOOGLETEST_SRC/CMakeLists.txt ]] || missing+=(googletest)
  ((${#missing[@]} == 0)) || apt_install "${missing[@]}"
}

# apt-get source needs a deb-src entry; add Debian bookworm's when apt cannot
# find one of our packages.
ensure_source_versions() {
  read_source_versions
  all_versions_known && return 0
  say "adding deb-src entries for Debian bookworm ($DEB_SRC_LIST)"
  cat >"$DEB_SRC_LIST" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get update -qq "${APT_LOCK_WAIT[@]}" >&2 || true
  read_source_versions
  local pkg
  for pkg in "${SOURCE_PACKAGES[@]}"; do
    [[ -n ${VERSION[$pkg]:-} ]] ||
      die "$pkg: download failed; check that Debian's package servers are reachable and that deb-src entries exist"
  done
}

# --- Sources ----------------------------------------------------------------

log_path() { printf '%s/%s-%s.log' "$LOGS_DIR" "$1" "$TRIPLE"; }

fail_package() { # <pkg> <message>
  local log
  log=$(log_path "$1")
  tail -n 30 -- "$log" >&2 || true
  die "$1: $2; full log: $log"
}

run_logged() { # <pkg> <command...>
  local pkg=$1
  shift
  "$@" >>"$(log_path "$pkg")" 2>&1 || fail_package "$pkg" "build failed for $TRIPLE"
}

# Prints "<sha256> <name>" for each file in the .dsc's Checksums-Sha256 section.
dsc_sha256_entries() {
  awk '/^Checksums-Sha256:/ { inside = 1; next }
       inside && /^ / { print $1, $3; next }
       { inside = 0 }' "$1"
}

verify_dsc_files() { # <pkg> <dsc>
  local pkg=$1 dsc=$2 sum name count=0
  while read -r sum name; do
    [[ $name != */* && -f $SOURCES_DIR/$name ]] ||
      die "$pkg: $name listed in its .dsc was not downloaded; delete $SOURCES_DIR and run again"
    [[ $(sha256_of "$SOURCES_DIR/$name") == "$sum" ]] ||
      die "$pkg: checksum of $name does not match its .dsc; delete $SOURCES_DIR and run again"
    count=$((count + 1))
  done < <(dsc_sha256_entries "$dsc")
  ((count > 0)) || die "$pkg: ${dsc##*/} lists no SHA-256 checksums; delete $SOURCES_DIR and run again"
}

# Downloads the Debian source package, checks it and unpacks it with Debian's
# patch series (the security fixes) applied.
fetch_and_unpack() { # <pkg>
  local pkg=$1 version=${VERSION[$1]} log dsc dsc_version
  log=$(log_path "$pkg")
  : >"$log"
  say "$pkg: fetching source $version"
  if ! (cd "$SOURCES_DIR" && apt-get source --download-only -q "$pkg=$version") >>"$log" 2>&1; then
    fail_package "$pkg" "download failed; check that Debian's package servers are reachable and that deb-src entries exist"
  fi
  dsc=$SOURCES_DIR/${pkg}_${version#*:}.dsc
  [[ -f $dsc ]] ||
    fail_package "$pkg" "download failed (no ${dsc##*/}); check that Debian's package servers are reachable and that deb-src entries exist"
  verify_dsc_files "$pkg" "$dsc"
  dsc_version=$(sed -n 's/^Version: //p' "$dsc")
  [[ $dsc_version == "$version" ]] ||
    die "$pkg: ${dsc##*/} says version '$dsc_version', expected $version; delete $SOURCES_DIR and run again"
  run_logged "$pkg" dpkg-source -x "$dsc" "$WORK/src/$pkg"
}

# The source folder is shared by both targets: one download at a time.
prepare_sources() {
  mkdir -p "$SOURCES_DIR"
  exec {SOURCES_LOCK_FD}>"$SOURCES_DIR/.lock"
  wait_for_lock "$SOURCES_LOCK_FD" "$SOURCES_DIR/.lock"
  ensure_source_versions
  if stamp_is_current; then
    return 0
  fi
  ensure_host_tools
  local pkg
  for pkg in "${SOURCE_PACKAGES[@]}"; do
    fetch_and_unpack "$pkg"
  done
  exec {SOURCES_LOCK_FD}>&-
}

# --- Builds -----------------------------------------------------------------

# -O2 goes into the base flags: libjpeg-turbo rewrites -O2 to -O3 in the
# release flags.
cmake_configure() { # <pkg> <source dir> [cmake options...]
  local pkg=$1 src=$2
  shift 2
  run_logged "$pkg" cmake -S "$src" -B "$WORK/build/$pkg" -G Ninja --no-warn-unused-cli \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2 \
    -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
    -DCMAKE_INSTALL_PREFIX="$WORK/prefix" \
    -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_INCLUDEDIR=include \
    -DBUILD_SHARED_LIBS=OFF \
    "$@"
}

cmake_build() { # <pkg> [target]
  local target=()
  [[ -n ${2:-} ]] && target=(--target "$2")
  run_logged "$1" cmake --build "$WORK/build/$1" -j "$(nproc)" "${target[@]}"
}

cmake_install() { run_logged "$1" cmake --install "$WORK/build/$1"; }

# Its install step would also build and install the command-line tools, so
# only the library is built and installed by hand.
build_libjpeg_turbo() {
  local pkg=libjpeg-turbo src=$WORK/src/libjpeg-turbo build=$WORK/build/libjpeg-turbo
  cmake_configure "$pkg" "$src" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
    -DWITH_SIMD=ON -DREQUIRE_SIMD=ON
  cmake_build "$pkg" jpeg-static
  run_logged "$pkg" install -D -m 644 -t "$WORK/prefix/lib" "$build/libjpeg.a"
  run_logged "$pkg" install -D -m 644 -t "$WORK/prefix/include" \
    "$build/jconfig.h" "$src/jerror.h" "$src/jmorecfg.h" "$src/jpeglib.h"
}

# Linked against the static zlib by full path: a plain search would prefer
# the import library libz.dll.a. Every source includes <windows.h> and uses
# nothing of it beyond the base; its lean form takes a third off their compile time.
build_libpng() {
  local pkg=libpng1.6
  cmake_configure "$pkg" "$WORK/src/$pkg" \
    -DCMAKE_C_FLAGS="-O2 -DWIN32_LEAN_AND_MEAN" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="/usr/$TRIPLE/lib/libz.a" -DZLIB_INCLUDE_DIR="/usr/$TRIPLE/include" \
    -DSKIP_INSTALL_EXECUTABLES=ON -DSKIP_INSTALL_PROGRAMS=ON \
    -DSKIP_INSTALL_FILES=ON -DSKIP_INSTALL_EXPORT=ON
  cmake_build "$pkg"
  cmake_install "$pkg"
}

build_giflib() {
  local pkg=giflib
  cmake_configure "$pkg" "$DEPS_DIR/giflib" -DGIFLIB_SOURCE_DIR="$WORK/src/giflib"
  cmake_build "$pkg"
  cmake_install "$pkg"
}

# On MinGW GoogleTest uses Win32 threading primitives of its own accord; the
# -posix compilers from the toolchain give it std::mutex.
build_googletest() {
  local pkg=googletest
  : >"$(log_path "$pkg")"
  say "$pkg: source $GOOGLETEST_SRC ($(googletest_version))"
  cmake_configure "$pkg" "$GOOGLETEST_SRC" \
    -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
    -Dgtest_build_tests=OFF -Dgtest_build_samples=OFF -Dgmock_build_tests=OFF
  cmake_build "$pkg"
  cmake_install "$pkg"
}

build_package() { # <pkg>
  local start=$SECONDS
  say "$1: building for $TRIPLE (log: $(log_path "$1"))"
  case $1 in
    libjpeg-turbo) build_libjpeg_turbo ;;
    libpng1.6) build_libpng ;;
    giflib) build_giflib ;;
    googletest) build_googletest ;;
  esac
  say "$1: built in $((SECONDS - start)) s"
}

check_prefix_complete() {
  local file
  for file in lib/libjpeg.a include/jpeglib.h include/jconfig.h \
    lib/libpng16.a include/png.h include/pngconf.h include/pnglibconf.h \
    lib/libgif.a include/gif_lib.h \
    lib/libgtest.a lib/libgtest_main.a lib/libgmock.a lib/libgmock_main.a \
    include/gtest/gtest.h include/gmock/gmock.h lib/cmake/GTest/GTestConfig.cmake; do
    [[ -e $WORK/prefix/$file ]] || die "build finished but $file is missing from the prefix"
  done
}

# The stamp is written inside the finished tree, which then replaces the old
# prefix by renames: an interrupted build leaves no stamp over partial output.
install_prefix() {
  stamp_text >"$WORK/prefix/$STAMP_NAME"
  if [[ -e $PREFIX ]]; then
    mv -- "$PREFIX" "$WORK/previous"
  fi
  mv -- "$WORK/prefix" "$PREFIX"
}

remove_work() {
  if [[ -n $WORK ]]; then
    rm -rf -- "$WORK"
  fi
}

build_all() {
  mkdir -p "$CACHE_ROOT" "$LOGS_DIR"
  exec {TARGET_LOCK_FD}>"$CACHE_ROOT/.$TRIPLE.lock"
  wait_for_lock "$TARGET_LOCK_FD" "$CACHE_ROOT/.$TRIPLE.lock"
  # Left behind by a build that was killed; the lock says none is running.
  rm -rf -- "$CACHE_ROOT/.build-$TRIPLE".*
  WORK=$(mktemp -d "$CACHE_ROOT/.build-$TRIPLE.XXXXXX")
  trap remove_work EXIT
  trap 'exit 130' INT TERM HUP
  mkdir -p "$WORK/src" "$WORK/build" "$WORK/prefix"

  prepare_sources
  # Another run may have finished this target while we waited for the locks.
  if stamp_is_current; then
    return 0
  fi
  local start=$SECONDS pkg
  for pkg in "${SOURCE_PACKAGES[@]}" googletest; do
    build_package "$pkg"
  done
  check_prefix_complete
  install_prefix
  say "$TRIPLE: dependencies built in $((SECONDS - start)) s"
}

main() {
  parse_args "$@"
  read_source_versions
  if ! stamp_is_current; then
    build_all
  fi
  printf '%s\n' "$PREFIX"
}

main "$@"
