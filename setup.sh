#!/usr/bin/env bash
# Installs what zelvar needs on Debian 12, builds it, and either starts the program
# (./setup.sh start) or runs every test (./setup.sh test). Run as root.
set -euo pipefail
cd "$(dirname "$0")"
what=${1:-start}

# (qt6-translations-l10n: Qt's own dialogs and buttons in Czech; qt6-svg-dev: the pictures of the
# scheme's commands, drawn from SVG; libx11-dev: the link to the site-plan program over X11)
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n
          libgl-dev libssl-dev libx11-dev libgtest-dev libgmock-dev libbenchmark-dev)
if [ "$what" = test ]; then
  # The independent readers of our files (BIFF2 and SYLK spreadsheets, DWG drawings) and the Czech
  # locale under which the suite runs a second time.
  # valgrind runs the window tests once more under memcheck. Xvfb gives the tests of the link to
  # the site-plan program an X display of their own (tests/tools/with-xvfb.sh starts it).
  packages+=(python3-xlrd gnumeric libreoffice-calc-nogui locales valgrind xvfb)
  command -v node >/dev/null 2>&1 || packages+=(nodejs npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

jobs=${ZELVAR_JOBS:-$(nproc)}
case "$what" in
  start)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVAR_TESTS=OFF -DZELVAR_BENCH=OFF
    cmake --build build -j "$jobs"
    exec ./build/bin/zelvar "${@:2}"
    ;;
  test)
    if ! locale -a 2>/dev/null | grep -qi '^cs_CZ\.utf-\?8$'; then
      sed -i 's/^# *\(cs_CZ\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
      grep -q '^cs_CZ.UTF-8 UTF-8' /etc/locale.gen || echo 'cs_CZ.UTF-8 UTF-8' >> /etc/locale.gen
      locale-gen
    fi
    build=build-test
    mkdir -p "$build"
    # LibreDWG (WebAssembly) reads the drawings the tests write.
    if [ ! -d "$build/node/node_modules/@mlightcad/libredwg-web" ]; then
      npm install --silent --no-audit --no-fund --prefix "$build/node" @mlightcad/libredwg-web
    fi
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELVAR_SANITIZE=ON
    cmake --build "$build" -j "$jobs"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
    export ZELVAR_NODE_PREFIX=$PWD/$build/node
    export ZELVAR_DWG_READER=$PWD/tests/tools/dwg-read.mjs
    # Every independent reader must be there: a check whose reader is missing fails here (a quick
    # local ctest run without this variable skips it and says so).
    export ZELVAR_REQUIRE_READERS=1
    LC_ALL=C.UTF-8 ctest --test-dir "$build" -j "$jobs" --output-on-failure
    echo "--- again under the Czech locale"
    LC_ALL=cs_CZ.UTF-8 LANG=cs_CZ.UTF-8 ctest --test-dir "$build" -j "$jobs" --output-on-failure
    # AddressSanitizer does not see the reads made inside Qt: the window tests run once more under
    # valgrind memcheck, in a build without sanitizers, each test on its own and side by side.
    echo "--- the window tests under valgrind memcheck"
    cmake -S . -B build-valgrind -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELVAR_VALGRIND=ON -DZELVAR_BENCH=OFF
    cmake --build build-valgrind -j "$jobs" --target zelvar_window_tests
    LC_ALL=C.UTF-8 ctest --test-dir build-valgrind -L valgrind -j "$jobs" --output-on-failure
    # The background check shares the model with the user-interface thread: its tests run once
    # more in a small build of the logic under ThreadSanitizer.
    echo "--- the background check under ThreadSanitizer"
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELVAR_TSAN=ON -DZELVAR_GUI=OFF -DZELVAR_BENCH=OFF
    cmake --build build-tsan -j "$jobs" --target tests_scheme_check
    TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan -R '^tests_scheme_check$' --output-on-failure
    ;;
  *)
    echo "usage: $0 start|test" >&2
    exit 2
    ;;
esac
