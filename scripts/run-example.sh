#!/usr/bin/env bash
# Sets up and builds Quarn, then runs the shipped example (or the input given) and shows the
# start of its report.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh release
example="${1:-examples/pipe-sand-over-clay/pipe-sand-over-clay.dat}"
shift || true
./build/release/cli/quarn run "$example" "$@"
report="${example%.*}.out"
[ -f "$report" ] && sed -n '1,60p' "$report"
