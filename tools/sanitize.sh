#!/usr/bin/env bash
# The sanitizer build: builds Tessary with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ (or
# $TESSARY_SANITIZE_BUILD_DIR), runs every test there (offscreen; the live
# tests under an X server of their own), then runs
# each fuzz target on its seed corpus for a minute
# ($TESSARY_FUZZ_SECONDS; 0 skips fuzzing). Any sanitizer report fails the
# run. See fuzz/README.md for longer fuzz campaigns.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSARY_SANITIZE_BUILD_DIR:-$root/build-sanitize}"
fuzz_seconds="${TESSARY_FUZZ_SECONDS:-60}"

# Qt, libxml2 and the test libraries, then clang with its sanitizer and
# libFuzzer runtimes and the symbolizer that turns reports into source lines.
bash "$root/tools/deps.sh" clang-14 libclang-rt-14-dev llvm-14

# -O1 with line tables keeps the build quick and the reports readable. The
# benchmarks stay out of this build: they measure the normal build.
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DTESSARY_SANITIZE_AND_FUZZ=ON \
  -DTESSARY_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Leaks inside uninstrumented system libraries (tools/lsan-suppressions.txt);
# never the project's own code.
export LSAN_OPTIONS="suppressions=$root/tools/lsan-suppressions.txt:print_suppressions=0"

cd "$build"
ctest --output-on-failure -j "$(nproc)"

if [ "$fuzz_seconds" -gt 0 ]; then
  bash "$root/fuzz/make-corpus.sh" "$build/fuzz/corpus"
  mkdir -p "$build/fuzz/artifacts"
  for target in loader_fuzzer window_fuzzer; do
    # New inputs go to the target's own folder; the seeds stay as gathered.
    mkdir -p "$build/fuzz/$target-corpus"
    echo "Fuzzing $target for $fuzz_seconds s"
    "$build/fuzz/$target" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
      -dict="$root/fuzz/interface.dict" \
      -artifact_prefix="$build/fuzz/artifacts/$target-" \
      "$build/fuzz/$target-corpus" "$build/fuzz/corpus"
  done
fi
