#!/usr/bin/env bash
# Prepares what runs the 32-bit build here, once, in the dependency cache: Debian's
# 32-bit Wine unpacked into a root folder of its own (not installed on the host, which
# would replace many host packages with their multi-architecture versions) and the
# user-mode emulator that runs its i386 code on this x86-64 machine. The last line of
# standard output is the folder holding both; progress and errors go to standard error.
#
#   deps/wine32-root.sh [<cache-root>]
#
# The folder holds:
#   qemu-i386   the emulator, from the backports suite of this Debian release (the
#               release's own version spends over a minute of CPU in every start)
#   root/       wine32 and what it needs, for i386; run with scripts/wine32
set -euo pipefail

# Fonts as on the host (scripts/common.sh), so the 32-bit windows draw the same faces;
# the C library's C.UTF-8 locale (libc-bin), without which Wine cannot map file names
# beyond ASCII ("预设"); its headers for the fault shim below.
readonly ROOT_PACKAGES=wine32,fonts-dejavu-core,fonts-droid-fallback,libc-bin,libc6-dev
readonly EMULATOR_PACKAGE=qemu-user
readonly SHIM_IN_ROOT=/usr/lib/tessaroxa/trap_number_shim.so
readonly STAMP_NAME=wine32.stamp
readonly APT_LOCK_WAIT=(-o DPkg::Lock::Timeout=600)
export DEBIAN_FRONTEND=noninteractive

SCRIPT_PATH=$(readlink -f -- "${BASH_SOURCE[0]}")
readonly SCRIPT_PATH
readonly DEPS_DIR=${SCRIPT_PATH%/*}
readonly SHIM_SOURCE=$DEPS_DIR/wine32/trap_number_shim.c

CACHE_ROOT=
FOLDER=
WORK=
LOCK_FD=
RELEASE=
MIRROR=
EMULATOR_VERSION=

say() { printf 'tessaroxa wine32: %s\n' "$*" >&2; }
die() {
  say "$*"
  exit 1
}

usage() {
  cat >&2 <<'EOF'
usage: deps/wine32-root.sh [<cache-root>]
  <cache-root>  default: ${TESSAROXA_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessaroxa-deps}
Unpacks Debian's 32-bit Wine into <cache-root>/wine32/root, fetches the i386 user-mode
emulator into <cache-root>/wine32/qemu-i386 and prints <cache-root>/wine32.
EOF
  exit 2
}

parse_args() {
  (($# <= 1)) || usage
  [[ ${1:-} != -* ]] || usage
  local root=${1:-${TESSAROXA_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessaroxa-deps}}
  [[ -n $root ]] || usage
  CACHE_ROOT=$(realpath -m -- "$root")
  FOLDER=$CACHE_ROOT/wine32
}

sha256_of() { sha256sum -- "$1" | cut -d' ' -f1; }

# --- Where the packages come from ---------------------------------------------

# The release this machine runs and the Debian mirror its apt sources already use for
# it: the backports suite is fetched from the same place, never from a host we choose.
find_mirror() {
  RELEASE=$(. /etc/os-release && printf '%s' "${VERSION_CODENAME:-}")
  [[ -n $RELEASE ]] || die "cannot tell the Debian release from /etc/os-release"
  MIRROR=$(apt-get indextargets --format '$(REPO_URI)' "Release: $RELEASE" 'Identifier: Packages' \
    2>/dev/null | head -n 1)
  MIRROR=${MIRROR%/}
  [[ -n $MIRROR ]] ||
    die "no apt source of Debian $RELEASE for binary packages; add the machine's Debian mirror to /etc/apt/sources.list.d"
}

# apt-get with a private configuration and state inside $WORK/apt: the host's sources,
# package lists and caches stay as they were.
private_apt() { # <architecture> <suite> <command...>
  local arch=$1 suite=$2 dir=$WORK/apt-$1-$2
  shift 2
  if [[ ! -d $dir ]]; then
    mkdir -p "$dir/sources" "$dir/lists/partial" "$dir/cache/archives/partial"
    cat >"$dir/sources/debian.sources" <<EOF
Types: deb
URIs: $MIRROR
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  fi
  apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$dir/sources" \
    -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" -o Dir::State::status=/dev/null \
    -o APT::Architecture="$arch" -o APT::Architectures="$arch" -o APT::Sandbox::User=root \
    "$@"
}

stamp_text() { # <emulator version>
  printf 'release %s\nmirror %s\n%s %s\npackages %s\n' "$RELEASE" "$MIRROR" "$EMULATOR_PACKAGE" "$1" \
    "$ROOT_PACKAGES"
  script_stamp
}

# What decides whether the cache is current: a new script or shim prepares it again.
script_stamp() {
  printf 'wine32-root.sh sha256 %s\n' "$(sha256_of "$SCRIPT_PATH")"
  printf 'trap_number_shim.c sha256 %s\n' "$(sha256_of "$SHIM_SOURCE")"
}

# --- Host set-up ----------------------------------------------------------------

ensure_host_tools() {
  local missing=()
  command -v mmdebstrap >/dev/null || missing+=(mmdebstrap)
  command -v clang >/dev/null || missing+=(clang)
  command -v ld.bfd >/dev/null || missing+=(binutils)
  ((${#missing[@]} == 0)) && return 0
  [[ $(id -u) -eq 0 ]] || die "missing ${missing[*]}; run as root or install them"
  say "installing ${missing[*]}"
  if ! apt-get install -y -qq --no-install-recommends "${APT_LOCK_WAIT[@]}" "${missing[@]}" >&2; then
    apt-get update -qq "${APT_LOCK_WAIT[@]}" >&2 || true
    apt-get install -y -qq --no-install-recommends "${APT_LOCK_WAIT[@]}" "${missing[@]}" >&2 ||
      die "could not install ${missing[*]}; install them by hand and run again"
  fi
}

# --- The pieces -------------------------------------------------------------------

fetch_emulator() {
  say "fetching $EMULATOR_PACKAGE from $RELEASE-backports"
  mkdir -p "$WORK/deb"
  private_apt amd64 "$RELEASE-backports" update -qq >&2 ||
    die "apt-get update of $RELEASE-backports from $MIRROR failed"
  (cd "$WORK/deb" && private_apt amd64 "$RELEASE-backports" download -qq "$EMULATOR_PACKAGE" >&2) ||
    die "downloading $EMULATOR_PACKAGE from $MIRROR failed"
  # One static program of the package's many is all that is kept.
  dpkg-deb --fsys-tarfile "$WORK"/deb/"$EMULATOR_PACKAGE"_*.deb |
    tar -x -O ./usr/bin/qemu-i386 >"$WORK/qemu-i386" ||
    die "the $EMULATOR_PACKAGE package holds no usr/bin/qemu-i386"
  chmod 755 "$WORK/qemu-i386"
  "$WORK/qemu-i386" --version >/dev/null || die "the fetched qemu-i386 does not start"
  EMULATOR_VERSION=$(dpkg-deb -f "$WORK"/deb/"$EMULATOR_PACKAGE"_*.deb Version)
  rm -rf -- "$WORK/deb"
}

unpack_root() {
  say "unpacking i386 $ROOT_PACKAGES from $RELEASE (about 750 MB)"
  mmdebstrap --quiet --variant=extract --include="$ROOT_PACKAGES" --arch=i386 \
    "$RELEASE" "$WORK/root" "deb $MIRROR $RELEASE main" >&2 ||
    die "mmdebstrap of the i386 root failed"
  # Mount points of the sessions (scripts/wine32) and a writable /tmp.
  mkdir -p "$WORK/root/proc" "$WORK/root/dev" "$WORK/root/root" "$WORK/root/tmp/.X11-unix"
  chmod 1777 "$WORK/root/tmp"
}

# Wine's packages install the MinGW zlib as one of Wine's built-in DLLs in a step of the
# host's package manager (it marks the file in its DOS stub), which an unpacked root
# never runs. Without it every program that needs zlib1.dll fails to load.
mark_zlib_builtin() {
  local from=$WORK/root/usr/i686-w64-mingw32/lib/zlib1.dll
  local to=$WORK/root/usr/lib/i386-linux-gnu/wine/i386-windows/zlib1.dll
  [[ -f $from ]] || die "the root holds no $from"
  {
    head -c 64 -- "$from"
    printf 'Wine builtin DLL'
    head -c 16 /dev/zero
    tail -c +97 -- "$from"
  } >"$to"
}

# The shim (see its source) is compiled against the root's own C library and preloaded
# into every process of the root through the root's /etc/ld.so.preload.
build_shim() {
  local root=$WORK/root
  mkdir -p "$root${SHIM_IN_ROOT%/*}"
  clang --target=i386-linux-gnu --sysroot="$root" -O2 -Wall -Wextra -Werror -fPIC -shared \
    -nostdlib -fuse-ld=bfd -o "$root$SHIM_IN_ROOT" "$SHIM_SOURCE" \
    "$root/lib/i386-linux-gnu/libc.so.6" >&2 || die "compiling $SHIM_SOURCE failed"
  printf '%s\n' "$SHIM_IN_ROOT" >"$root/etc/ld.so.preload"
}

remove_work() {
  if [[ -n $WORK ]]; then
    # Sessions mount nothing outside their own namespaces; --one-file-system keeps a
    # mount that somehow shows here out of the removal anyway.
    rm -rf --one-file-system -- "$WORK"
  fi
}

install_folder() { # <stamp text>
  printf '%s\n' "$1" >"$WORK/$STAMP_NAME"
  mkdir -p "$FOLDER"
  # The emulator and the root are replaced by renames, so a run that uses the old ones
  # keeps files that stay whole; an interrupted preparation leaves no stamp.
  rm -f -- "$FOLDER/$STAMP_NAME"
  mv -f -- "$WORK/qemu-i386" "$FOLDER/qemu-i386"
  if [[ -e $FOLDER/root ]]; then
    mv -- "$FOLDER/root" "$WORK/previous-root"
  fi
  mv -- "$WORK/root" "$FOLDER/root"
  mv -- "$WORK/$STAMP_NAME" "$FOLDER/$STAMP_NAME"
}

prepare() {
  mkdir -p "$CACHE_ROOT"
  exec {LOCK_FD}>"$CACHE_ROOT/.wine32.lock"
  if ! flock -n "$LOCK_FD"; then
    say "waiting for $CACHE_ROOT/.wine32.lock (another run prepares the root)"
    flock "$LOCK_FD"
  fi
  # Left behind by a preparation that was killed; the lock says none is running.
  rm -rf --one-file-system -- "$CACHE_ROOT"/.wine32-work.*
  WORK=$(mktemp -d "$CACHE_ROOT/.wine32-work.XXXXXX")
  trap remove_work EXIT
  trap 'exit 130' INT TERM HUP

  # Another run may have prepared it while we waited for the lock.
  if stamp_is_current; then
    return 0
  fi
  find_mirror
  ensure_host_tools
  local start=$SECONDS
  fetch_emulator
  unpack_root
  mark_zlib_builtin
  build_shim
  install_folder "$(stamp_text "$EMULATOR_VERSION")"
  say "emulator and i386 root prepared in $((SECONDS - start)) s"
}

stamp_is_current() {
  [[ -f $FOLDER/$STAMP_NAME && -x $FOLDER/qemu-i386 && -d $FOLDER/root ]] || return 1
  [[ "$(tail -n 2 -- "$FOLDER/$STAMP_NAME")" == "$(script_stamp)" ]]
}

main() {
  parse_args "$@"
  # A warm cache answers without touching the network.
  stamp_is_current || prepare
  printf '%s\n' "$FOLDER"
}

main "$@"
