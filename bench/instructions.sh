#!/usr/bin/env bash
# Counts the instructions of whole `quarn run` processes with callgrind: instruction counts are
# stable from run to run where wall times on a shared machine are not.
#
#   bench/instructions.sh [--top N] [CASE...]
#   bench/instructions.sh --memory [CASE...]
#
# CASE is an example (examples/CASE/CASE.dat, with CASE.cpt when present) or a bench case
# (bench/data/CASE.dat, with CASE.cpt); by default `largest` and every example. For each case the
# quarn tool of the release preset (built first) runs once under valgrind --tool=callgrind, report
# and plot written to a temporary folder, and the script prints the total instructions (Ir) of
# the whole process, start-up included. --top N also prints the N functions that cost the most
# instructions by themselves (callgrind_annotate, inclusive costs not counted).
#
# --memory counts an in-memory run instead (quarn::runInMemory, no report or plot): the case runs
# 20 and then 120 times in one process (bench/memory_runs.cpp), and the difference of the two
# totals divided by 100 is the cost of one run, without start-up and the reading of the input.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
top=0
memory=0
if [ "${1:-}" = "--memory" ]; then
  memory=1
  shift
elif [ "${1:-}" = "--top" ]; then
  top=${2:?--top needs a count}
  shift 2
fi
cases=("$@")
if [ "${#cases[@]}" -eq 0 ]; then
  cases=(largest)
  for folder in examples/*/; do
    name=$(basename "$folder")
    [ -f "$folder$name.dat" ] && cases+=("$name")
  done
fi
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }

cmake --preset release >/dev/null
cmake --build --preset release -j 2 --target quarn_cli quarn_memory_runs >/dev/null
tool="$root/build/release/cli/quarn"
memoryRuns="$root/build/release/bench/quarn_memory_runs"

folder=$(mktemp -d "${TMPDIR:-/tmp}/quarn-instructions.XXXXXX")
trap 'rm -rf "$folder"' EXIT

for name in "${cases[@]}"; do
  if [ -f "examples/$name/$name.dat" ]; then
    input="$root/examples/$name/$name.dat"
    cpt="$root/examples/$name/$name.cpt"
  elif [ -f "bench/data/$name.dat" ]; then
    input="$root/bench/data/$name.dat"
    cpt="$root/bench/data/$name.cpt"
  else
    echo "no case $name" >&2
    exit 2
  fi
  if [ "$memory" = 1 ]; then
    files=("$input")
    [ -f "$cpt" ] && files+=("$cpt")
    totals=()
    for count in 20 120; do
      profile="$folder/$name.$count.callgrind"
      valgrind --tool=callgrind --callgrind-out-file="$profile" \
        "$memoryRuns" "${files[@]}" "$count" >/dev/null 2>"$folder/$name.valgrind" || {
        echo "the runs of $name failed:" >&2
        cat "$folder/$name.valgrind" >&2
        exit 1
      }
      totals+=("$(sed -n 's/^summary: *//p' "$profile")")
    done
    printf '%-24s %'"'"'15d instructions per in-memory run\n' "$name" \
      $(((totals[1] - totals[0]) / 100))
    continue
  fi
  args=(run "$input" --report "$folder/$name.out" --plot "$folder/$name.plt")
  [ -f "$cpt" ] && args+=(--cpt "$cpt")
  profile="$folder/$name.callgrind"
  (cd "$folder" && SOURCE_DATE_EPOCH=0 valgrind --tool=callgrind --callgrind-out-file="$profile" \
    "$tool" "${args[@]}" >"$folder/$name.console" 2>"$folder/$name.valgrind") || {
    echo "the run of $name failed:" >&2
    cat "$folder/$name.valgrind" >&2
    exit 1
  }
  total=$(sed -n 's/^summary: *//p' "$profile")
  printf '%-24s %'"'"'15d instructions\n' "$name" "$total"
  if [ "$top" -gt 0 ]; then
    # Each function as "count (share)  name", without its source file and its object file.
    callgrind_annotate --inclusive=no "$profile" 2>/dev/null |
      awk -v top="$top" '/PROGRAM TOTALS/ { started = 1; next }
        started && /^ *[0-9,]+ / && shown < top {
          sub(/ \[[^]]*\]$/, ""); sub(/  [^ :]*:/, "  "); print "    " substr($0, 1, 150); shown++ }' || true
  fi
done
