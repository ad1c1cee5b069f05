#!/bin/bash
# Counts the instructions of one show of the show benchmark's window, ours
# and QUiLoader's, under callgrind. Times on a shared machine vary by half
# from run to run; instruction counts do not, so they show what a change to
# the show did. Each benchmark runs four times with one iteration each; the
# first repetition also builds the benchmark's fixtures and Qt's caches, so
# the count of the third (a show like every later one) is printed.
#
#     bench/show-instructions.sh build/bench/tessary_bench
set -euo pipefail

bench=${1:?usage: $0 path/to/tessary_bench}
command -v valgrind > /dev/null || { echo "valgrind is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A counts
for name in BM_ShowLoadCreateFirstPaint BM_ShowQUiLoaderFirstPaint; do
    # A dump before each call of the benchmark's function splits the counts
    # by repetition.
    if ! QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$work/$name" \
        "--dump-before=*$name*" "$bench" "--benchmark_filter=^$name" --benchmark_repetitions=4 \
        > "$work/$name.log" 2>&1; then
        echo "callgrind failed on $name; see its output:" >&2
        tail -20 "$work/$name.log" >&2
        exit 1
    fi
    steady="$work/$name.3"
    if [ ! -f "$steady" ]; then
        echo "$name: no count (is it built? QUiLoader's line needs qt6-tools-dev)"
        continue
    fi
    counts[$name]=$(sed -n 's/^summary: //p' "$steady")
    printf '%s: %s instructions per show\n' "$name" "${counts[$name]}"
done
if [ -n "${counts[BM_ShowQUiLoaderFirstPaint]:-}" ] && [ -n "${counts[BM_ShowLoadCreateFirstPaint]:-}" ]; then
    awk -v ours="${counts[BM_ShowLoadCreateFirstPaint]}" -v qt="${counts[BM_ShowQUiLoaderFirstPaint]}" \
        'BEGIN { printf "Show / QUiLoader by instructions: %.2f (goal <= 1.0)\n", ours / qt }'
fi
