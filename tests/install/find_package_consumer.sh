#!/bin/sh
# Builds tests/install/consumer against the installed prefix with find_package(Quarn) and runs
# it on the installed example.
# Usage: find_package_consumer.sh CMAKE CXX SOURCE_DIR PREFIX WORK_DIR
set -eu
cmake=$1 cxx=$2 source=$3 prefix=$4 work=$5
rm -rf "$work"
mkdir -p "$work/run"
"$cmake" -S "$source" -B "$work/build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF >/dev/null
# The package found is the one just installed, not another on the machine.
found=$(sed -n 's/^Quarn_DIR:PATH=//p' "$work/build/CMakeCache.txt")
case "$found" in
  "$prefix"/*) ;;
  *) echo "find_package(Quarn) found '$found', not the package under $prefix"; exit 1 ;;
esac
"$cmake" --build "$work/build" >/dev/null
"$work/build/quarn_consumer" \
  "$prefix/share/doc/quarn/examples/pipe-sand-over-clay/pipe-sand-over-clay.dat" "$work/run"
