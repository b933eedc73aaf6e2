#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: the normal build, then (with --sanitize or in
# CI) the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets
# over their seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh release
ctest --preset release
if [ "${1:-}" = "--sanitize" ] || [ "${CI:-}" = "true" ]; then
  ./scripts/setup.sh sanitize
  ctest --preset sanitize
  # The fuzz targets still build and no seed (examples, hostile cases, past findings) is a
  # finding; only where clang has libFuzzer.
  probe="$(mktemp -d)"
  if command -v clang++ >/dev/null &&
     echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
       clang++ -fsanitize=fuzzer -x c++ - -o "$probe/probe" 2>/dev/null; then
    ./scripts/fuzz.sh replay
  else
    echo "clang with libFuzzer not found: fuzz targets not checked"
  fi
  rm -rf "$probe"
fi
