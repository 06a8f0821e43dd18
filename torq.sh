#!/usr/bin/env bash
# Set-up, build, run and test in one place. On a fresh Debian 12 machine:
#   ./torq.sh run     install what is missing, build, start the program
#   ./torq.sh test    install what is missing, build, run every test headless,
#                     every benchmark among them at its small size (label "bench")
#   ./torq.sh bench   build and run the benchmarks at full size, printing their figures
#   ./torq.sh build   install what is missing and build only
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD=${TORQ_BUILD_DIR:-$ROOT/build}
JOBS=${TORQ_JOBS:-$(nproc 2>/dev/null || echo 4)}

PACKAGES=(build-essential cmake ninja-build ccache pkg-config fonts-dejavu-core fonts-dejavu-extra
  qt6-base-dev libgl-dev libsqlite3-dev libcurl4-openssl-dev libxlsxwriter-dev
  libsodium-dev libpq-dev postgresql libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
  python3-aiosmtpd python3-openpyxl openssl)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  install_missing
  if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$BUILD" -j "$JOBS" "$@"
}

# What a test run leaves behind is removed when it ends, pass or fail: the
# throwaway database server (tests find it through TORQ_TEST_PG) and a
# temporary folder of the run's own, so a test killed at its timeout leaves
# none of its temporary files in the system's folder.
TEST_SERVER_DIR=""
RUN_TMP=""
end_test_run() {
  [ -n "$TEST_SERVER_DIR" ] && "$ROOT/platform/testing/pg_test_server.sh" stop "$TEST_SERVER_DIR"
  [ -n "$RUN_TMP" ] && rm -rf "$RUN_TMP"
  return 0
}

start_test_server() {
  trap end_test_run EXIT
  TEST_SERVER_DIR=$("$ROOT/platform/testing/pg_test_server.sh" start)
  export TORQ_TEST_PG="host=$TEST_SERVER_DIR dbname=postgres user=postgres"
  echo "Test database server: $TEST_SERVER_DIR"
  RUN_TMP=$(mktemp -d "${TMPDIR:-/tmp}/torq-test-run-XXXXXX")
  export TMPDIR=$RUN_TMP
}

# The libraries without screens (platform and the framework core) and their
# tests, built with the address and undefined-behaviour sanitizers in a build
# folder of their own; any report fails the run.
sanitize_tests() {
  local dir=${TORQ_SANITIZE_BUILD_DIR:-$ROOT/build-asan}
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTORQ_SANITIZE=ON -DTORQ_HEADLESS_ONLY=ON
  fi
  cmake --build "$dir" -j "$JOBS"
  (cd "$dir" && QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$JOBS" --timeout 900 -LE slow)
}

case "${1:-run}" in
  run)
    build --target torq
    exec "$BUILD/app/torq"
    ;;
  test)
    build
    start_test_server
    cd "$BUILD"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS" --timeout 900
    # What the tests left in the run's folder is not needed any more; the
    # sanitizer build that follows wants the room.
    find "$RUN_TMP" -mindepth 1 -delete
    sanitize_tests
    ;;
  bench)
    build
    for b in $(find "$BUILD" -maxdepth 3 -type f -executable -name 'bench_*' | sort); do
      echo "== $(basename "$b")"
      QT_QPA_PLATFORM=offscreen "$b"
    done
    ;;
  build)
    build
    ;;
  *)
    echo "usage: $0 run|test|bench|build" >&2
    exit 2
    ;;
esac
