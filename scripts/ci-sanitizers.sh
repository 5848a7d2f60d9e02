#!/usr/bin/env bash
# In CI only: the headless test suite built and run once with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
[ "${CI:-}" = "true" ] || exit 0
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f build-sanitize/CMakeCache.txt ]; then
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DLERNQUIRL_SANITIZE=ON -DLERNQUIRL_BENCH=OFF "${launcher[@]}"
fi
cmake --build build-sanitize -j"$(nproc)" --target lernquirl_tests
echo "Sanitizer run of the headless tests"
QT_QPA_PLATFORM=offscreen \
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-sanitize/tests/lernquirl_tests --gtest_brief=1
