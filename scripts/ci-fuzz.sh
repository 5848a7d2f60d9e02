#!/usr/bin/env bash
# In CI only: the learning-file reader and the word-list readers under
# libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer, each for a
# bounded time. Any crash, hang, leak or broken invariant fails the script. Built with clang apart from the normal
# build; setup.sh installs clang and the libFuzzer runtime in CI.
set -euo pipefail
[ "${CI:-}" = "true" ] || exit 0
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

seconds="${LERNQUIRL_FUZZ_SECONDS:-60}"
build=build-fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}"
fi
cmake --build "$build" -j"$(nproc)"

# The corpus starts from the fixtures and the shipped examples; what the
# fuzzer finds is kept in the build folder for the next run.
corpus="$build/corpus"
mkdir -p "$corpus"
for seed in tests/data/* examples/*.LQO examples/*.lqo; do
  [ -f "$seed" ] && cp -f "$seed" "$corpus/"
done

echo "Fuzzing the learning-file reader for ${seconds} s"
log="$build/fuzz.log"
status=0
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/learn_file_fuzz" "$corpus" \
    -dict=fuzz/LearnFile.dict \
    -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -artifact_prefix="$build/" -print_final_stats=1 >"$log" 2>&1 || status=$?
tail -n 60 "$log"
if [ "$status" -ne 0 ]; then
  echo "The fuzzer failed (status $status); the input is kept as $build/crash-*, timeout-*, leak-* or oom-*" >&2
  exit 1
fi

# The readers of other programs' word lists, each for the same time, starting
# from one small file of each kind that the seed program builds.
"$build/word_list_seeds" "$build/corpus-word-lists"
for reader in kvtml pauker mnemosyne anki; do
  echo "Fuzzing the ${reader} reader for ${seconds} s"
  log="$build/fuzz-${reader}.log"
  status=0
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/${reader}_fuzz" "$build/corpus-word-lists/${reader}" \
      -dict=fuzz/WordList.dict \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$build/${reader}-" -print_final_stats=1 >"$log" 2>&1 || status=$?
  tail -n 12 "$log"
  if [ "$status" -ne 0 ]; then
    echo "The ${reader} fuzzer failed (status $status); the input is kept as $build/${reader}-crash-*, timeout-*, leak-* or oom-*" >&2
    exit 1
  fi
done
