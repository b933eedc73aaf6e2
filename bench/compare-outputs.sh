#!/usr/bin/env bash
# Checks that a change left every output byte as it was: runs every example and every case of
# bench/data through the quarn tool of the working tree and through the quarn tool built from a
# base revision, and compares each report and plot data file byte for byte.
#
#   bench/compare-outputs.sh [BASE]    BASE: a revision (default: the merge base with main)
#
# The base is exported with `git archive` into build/base-<commit>/ and built once (kept for the
# next comparison). Both tools run with SOURCE_DATE_EPOCH fixed, so the report dates agree.
# Exit status 0 when every file is identical, 1 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
base=$(git rev-parse "${1:-$(git merge-base HEAD main)}")
base_dir="$root/build/base-${base:0:12}"
jobs=2

if [ ! -x "$base_dir/build/cli/quarn" ]; then
  echo "building the base ${base:0:12} in $base_dir"
  rm -rf "$base_dir"
  mkdir -p "$base_dir/src"
  git archive "$base" | tar -x -C "$base_dir/src"
  cmake -S "$base_dir/src" -B "$base_dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUARN_BUILD_TESTS=OFF >/dev/null
  cmake --build "$base_dir/build" -j "$jobs" --target quarn_cli >/dev/null
fi
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target quarn_cli >/dev/null

out="$root/build/compare-outputs"
rm -rf "$out"
mkdir -p "$out/base" "$out/current"

# Every case: NAME INPUT CPT (CPT may be empty).
cases=()
for folder in examples/*/; do
  name=$(basename "$folder")
  [ -f "$folder$name.dat" ] || continue
  cpt=""
  [ -f "$folder$name.cpt" ] && cpt="$root/$folder$name.cpt"
  cases+=("$name|$root/$folder$name.dat|$cpt")
done
for input in bench/data/*.dat; do
  name=$(basename "$input" .dat)
  cpt=""
  [ -f "bench/data/$name.cpt" ] && cpt="$root/bench/data/$name.cpt"
  cases+=("$name|$root/$input|$cpt")
done

run_case() {  # TOOL FOLDER NAME INPUT CPT
  local args=(run "$4" --report "$2/$3.out" --plot "$2/$3.plt")
  [ -n "$5" ] && args+=(--cpt "$5")
  (cd "$2" && SOURCE_DATE_EPOCH=0 "$1" "${args[@]}" >"$2/$3.console" 2>&1) || true
}

failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r name input cpt <<<"$c"
  run_case "$base_dir/build/cli/quarn" "$out/base" "$name" "$input" "$cpt"
  run_case "$root/build/release/cli/quarn" "$out/current" "$name" "$input" "$cpt"
  for ext in out plt; do
    if cmp -s "$out/base/$name.$ext" "$out/current/$name.$ext"; then
      printf '  same     %s.%s (%s bytes)\n' "$name" "$ext" "$(stat -c %s "$out/current/$name.$ext")"
    else
      printf '  DIFFERS  %s.%s\n' "$name" "$ext"
      failed=1
    fi
  done
done
if [ "$failed" -eq 0 ]; then
  echo "every report and plot data file is byte-identical to ${base:0:12}"
else
  echo "outputs differ from ${base:0:12}: see $out/base and $out/current"
fi
exit "$failed"
