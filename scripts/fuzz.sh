#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (fuzz/CMakeLists.txt) and runs one of them, gently
# (nice, one process), on a working corpus seeded from fuzz/seeds/.
#
#   scripts/fuzz.sh free_form 600       # the free-form reader for ten minutes
#   scripts/fuzz.sh whole_run 1200      # whole runs for twenty minutes
#   scripts/fuzz.sh deck 1200           # whole runs of well-formed decks with fuzzed values
#   scripts/fuzz.sh whole_run 0 crash-… # re-run one input (a finding) once
#   scripts/fuzz.sh replay              # build every target, run each once over its seeds
#
# The working corpus grows in build/fuzz/corpus/<target>; findings are written to
# build/fuzz/artifacts/<target>/ (crash-*, timeout-*, oom-*).
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: scripts/fuzz.sh free_form|whole_run|deck|replay [seconds] [input to re-run]}"
seconds="${2:-600}"
case "$target" in free_form|whole_run|deck|replay) ;; *) echo "unknown target: $target" >&2; exit 2 ;; esac

CC=clang CXX=clang++ cmake -S fuzz -B build/fuzz >/dev/null
if [ "$target" = replay ]; then
  # Every target built, and run once over its seeds (the examples, the hostile cases and past
  # findings): a quick check that the targets still build and that no seed is a finding.
  # Absolute paths: the whole-run targets make their own run folder the working directory.
  cmake --build build/fuzz -j2
  for t in free_form whole_run; do
    "$PWD/build/fuzz/fuzz_$t" -runs=0 "$PWD/fuzz/seeds/$t" 2>&1 | tail -n 1
  done
  "$PWD/build/fuzz/fuzz_deck" -runs=2000 -seed=1 2>&1 | tail -n 1
  exit 0
fi
nice -n 10 cmake --build build/fuzz -j2 --target "fuzz_$target"
# Absolute paths: the whole-run target makes its own run folder the working directory.
root="$(pwd)"
binary="$root/build/fuzz/fuzz_$target"

if [ $# -ge 3 ]; then
  exec "$binary" "$(realpath "$3")"
fi

corpus="$root/build/fuzz/corpus/$target"
artifacts="$root/build/fuzz/artifacts/$target"
mkdir -p "$corpus" "$artifacts"
[ -d "fuzz/seeds/$target" ] && cp -n fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true
# Text targets: long files are allowed. The deck target reads values from its bytes: a few
# thousand bytes set every value of a large deck, and they are used from the start.
lengths=(-max_len=65536)
[ "$target" = deck ] && lengths=(-max_len=4096 -len_control=0)
exec nice -n 10 "$binary" "$corpus" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${lengths[@]}" \
  -print_final_stats=1 -artifact_prefix="$artifacts/"
