# Shared by scripts/run and scripts/test: packages, build folders, the test display.
# Sourced, not run.

TESSAROXA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TESSAROXA_BUILD=${TESSAROXA_BUILD:-$TESSAROXA_ROOT/build}
JOBS=${JOBS:-$(nproc)}

TESSAROXA_PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev ccache python3 dpkg-dev nasm
  googletest libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libjpeg-dev libgif-dev
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev
  wine64 xvfb xauth
  libtiff-tools imagemagick netpbm locales
  fonts-dejavu-core fonts-droid-fallback
)

say() { printf 'tessaroxa: %s\n' "$*"; }
die() { printf 'tessaroxa: %s\n' "$*" >&2; exit 1; }

# Installs with apt-get the packages that are missing; needs root only when some are.
install_packages() {
  local missing=() pkg
  for pkg in "${TESSAROXA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] || die "missing packages (${missing[*]}); run as root or install them"
  say "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || die "apt-get update failed; check that Debian's package servers are reachable"
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null \
    || die "apt-get install ${missing[*]} failed"
}

# configure_build <folder> [cmake options...]: configures once, then only builds.
configure_build() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$TESSAROXA_ROOT" -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 || {
      tail -n 40 "$dir.configure.log"
      die "configuring $dir failed (log: $dir.configure.log)"
    }
  fi
}

build() {
  local dir=$1
  shift
  cmake --build "$dir" -j "$JOBS" "$@" || die "building $dir failed"
}

# The Windows builds share the folder of the build-time tools they run. The console and
# core tests run on the shipped 32-bit build (the core tests natively too); the 64-bit
# build leaves them out and runs the window tests.
configure_windows_build() {
  local dir=$1 triple=$2 console_tests=ON
  [ "$triple" = x86_64-w64-mingw32 ] && console_tests=OFF
  mkdir -p "$(dirname "$dir")"
  configure_build "$dir" --toolchain "$TESSAROXA_ROOT/cmake/toolchains/$triple.cmake" \
    -DTESSAROXA_WERROR=ON -DTESSAROXA_HOST_TOOLS_DIR="$(dirname "$dir")/host-tools" \
    -DTESSAROXA_WINDOWS_CONSOLE_TESTS=$console_tests
}

# Starts an Xvfb display of our own and exports DISPLAY; stopped when the script exits.
start_display() {
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  TESSAROXA_XVFB_PID=$!
  trap 'kill "$TESSAROXA_XVFB_PID" 2>/dev/null || true' EXIT
  local tries=50
  while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $tries -gt 0 ]; do sleep 0.1; tries=$((tries - 1)); done
  [ -e "/tmp/.X11-unix/X$n" ] || die "Xvfb did not start"
  export DISPLAY=":$n"
}
