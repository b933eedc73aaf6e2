#!/bin/sh
# Builds tests/install/consumer against the installed prefix with the flags pkg-config gives
# for quarn, and runs it on the installed example.
# Usage: pkg_config_consumer.sh CXX SOURCE_DIR PREFIX LIBDIR WORK_DIR
set -eu
cxx=$1 source=$2 prefix=$3 libdir=$4 work=$5
rm -rf "$work"
mkdir -p "$work/run"
PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
export PKG_CONFIG_PATH
# The relocatable quarn.pc resolves to the prefix it was installed into.
found=$(pkg-config --variable=libdir quarn)
if [ "$(cd "$found" && pwd -P)" != "$(cd "$prefix/$libdir" && pwd -P)" ]; then
  echo "pkg-config libdir '$found' is not $prefix/$libdir"; exit 1
fi
# The public C++ headers need C++20, which pkg-config cannot say.
# shellcheck disable=SC2046
"$cxx" -std=c++20 -o "$work/quarn_consumer" "$source/main.cpp" $(pkg-config --cflags --libs quarn) \
  -Wl,-rpath,"$found"
"$work/quarn_consumer" \
  "$prefix/share/doc/quarn/examples/pipe-sand-over-clay/pipe-sand-over-clay.dat" "$work/run"
