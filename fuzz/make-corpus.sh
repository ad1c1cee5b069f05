#!/usr/bin/env bash
# Gathers the seed corpus of the fuzz targets: every interface file of the
# test data and the samples, copied into one folder (the first argument,
# fuzz/corpus in the build tree by default). Each copy is named after its
# path, so that files of the same name stay apart. The kept regression
# inputs are seeds too. Copies are never committed; the corpus is rebuilt
# from the sources whenever this runs, and inputs that a campaign added to
# the folder stay.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/build-sanitize/fuzz/corpus}"
mkdir -p "$out"
count=0
while IFS= read -r -d '' file; do
  relative="${file#"$root"/}"
  cp "$file" "$out/seed-${relative//\//_}"
  count=$((count + 1))
done < <(find "$root/tests/data" "$root/samples" -type f -name '*.xml' -print0 | sort -z)
echo "$count seed files in $out"
