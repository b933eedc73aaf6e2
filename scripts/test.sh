#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: the normal build, then (with --sanitize or in
# CI) the same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh release
ctest --preset release
if [ "${1:-}" = "--sanitize" ] || [ "${CI:-}" = "true" ]; then
  ./scripts/setup.sh sanitize
  ctest --preset sanitize
fi
