# Shared by scripts/run and scripts/test: packages, build folders, the test display.
# Sourced, not run.

TESSAROXA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Every build folder is build/<preset> (CMakePresets.json).
TESSAROXA_BUILD=$TESSAROXA_ROOT/build
JOBS=${JOBS:-$(nproc)}

TESSAROXA_PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev ccache python3 dpkg-dev nasm
  googletest libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libjpeg-dev libgif-dev libpng-dev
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

# configure_build <preset>: configures build/<preset> with its preset in CMakePresets.json,
# every time, so that a changed option reaches a folder that exists; the output goes to
# build/<preset>.configure.log.
configure_build() {
  local preset=$1 log=$TESSAROXA_BUILD/$1.configure.log
  mkdir -p "$TESSAROXA_BUILD"
  (cd "$TESSAROXA_ROOT" && cmake --preset "$preset") >"$log" 2>&1 || {
    tail -n 40 "$log"
    die "configuring build/$preset failed (log: $log)"
  }
}

# build <preset> [cmake --build options...]
build() {
  local preset=$1
  shift
  (cd "$TESSAROXA_ROOT" && cmake --build --preset "$preset" -j "$JOBS" "$@") ||
    die "building build/$preset failed"
}

# build_deps <triple>: builds the Windows builds' third-party libraries into their cache
# once (deps/build-deps.sh; later runs find them there), which configuring only looks
# for. The output goes to build/deps-<triple>.log.
build_deps() {
  local triple=$1 log=$TESSAROXA_BUILD/deps-$1.log
  mkdir -p "$TESSAROXA_BUILD"
  bash "$TESSAROXA_ROOT/deps/build-deps.sh" "$triple" >"$log" 2>&1 || {
    tail -n 30 "$log"
    die "building the dependencies for $triple failed (log: $log)"
  }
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
