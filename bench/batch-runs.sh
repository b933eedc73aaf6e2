#!/usr/bin/env bash
# Times `quarn batch` on many runs of one example: writes a manifest of COUNT cases of EXAMPLE
# (each with its own report, plot and log in a temporary folder), runs it with --jobs JOBS and
# prints the tool's closing line. The folder is removed afterwards.
#
#   bench/batch-runs.sh [COUNT] [JOBS] [EXAMPLE] [--summary-only]
#                                       (defaults: 10000 2 pipe-sand-over-clay, with files)
#
# With --summary-only the cases run in memory and write nothing but the summary.
# Uses the quarn tool of build/release (built when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
count=${1:-10000}
jobs=${2:-2}
example=${3:-pipe-sand-over-clay}
mode=${4:-}
input="$root/examples/$example/$example.dat"
cpt=""
[ -f "$root/examples/$example/$example.cpt" ] && cpt="$root/examples/$example/$example.cpt"
[ -f "$input" ] || { echo "no example $example" >&2; exit 2; }
[ -x build/release/cli/quarn ] || { cmake --preset release >/dev/null; cmake --build --preset release -j 2 --target quarn_cli >/dev/null; }

folder=$(mktemp -d "${TMPDIR:-/tmp}/quarn-batch.XXXXXX")
trap 'rm -rf "$folder"' EXIT
{
  echo "input,cpt,report,plot"
  for i in $(seq 1 "$count"); do
    echo "$input,$cpt,runs/$i.out,runs/$i.plt"
  done
} > "$folder/manifest.csv"
mkdir -p "$folder/runs"
SOURCE_DATE_EPOCH=0 build/release/cli/quarn batch "$folder/manifest.csv" --jobs "$jobs" $mode
