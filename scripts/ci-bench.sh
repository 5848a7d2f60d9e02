#!/usr/bin/env bash
# Every benchmark in a short run: each must finish, and a benchmark whose
# work failed (a read that stops early, a save that is refused) stops its
# program or reports an error, which fails this script. The times themselves
# are not judged here: the machine is shared, and the limits stand beside the
# benchmarks for a person to read.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

shopt -s nullglob
benches=(build/bench/lernquirl_bench_*)
[ "${#benches[@]}" -gt 0 ] || { echo "ci-bench: no benchmark is built" >&2; exit 1; }
for bench in "${benches[@]}"; do
  out="$(mktemp)"
  if ! "$bench" --benchmark_min_time=0.01 >"$out" 2>&1; then
    cat "$out" >&2
    echo "ci-bench: $(basename "$bench") failed" >&2
    exit 1
  fi
  if grep -q 'ERROR OCCURRED' "$out"; then
    cat "$out" >&2
    echo "ci-bench: $(basename "$bench") reported an error" >&2
    exit 1
  fi
  echo "ci-bench: $(basename "$bench") ran $(grep -c '^[A-Za-z]' "$out") lines of results"
  rm -f "$out"
done
