#!/bin/sh
# Installs the build into an empty prefix and checks the layout a user relies on: the library
# under its SONAME with the development link, the headers, both package descriptions, the tool.
# Usage: install_into_prefix.sh CMAKE BUILD_DIR PREFIX LIBDIR VERSION
set -eu
cmake=$1 build=$2 prefix=$3 libdir=$4 version=$5
rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

fail=0
for f in "$libdir/libquarn.so.$version" "$libdir/libquarn.so.0" "$libdir/libquarn.so" \
         include/quarn/quarn.h include/quarn/export.h include/quarn/run.hpp \
         include/quarn/input.hpp include/quarn/results.hpp include/quarn/version.h \
         "$libdir/cmake/Quarn/QuarnConfig.cmake" "$libdir/cmake/Quarn/QuarnConfigVersion.cmake" \
         "$libdir/cmake/Quarn/QuarnTargets.cmake" "$libdir/pkgconfig/quarn.pc" bin/quarn \
         "$libdir/quarn/quarn-graphics.so" \
         share/doc/quarn/README.md share/doc/quarn/input-format.md \
         share/doc/quarn/examples/pipe-sand-over-clay/pipe-sand-over-clay.dat \
         share/doc/quarn/examples/pipe-cpt-si/pipe-cpt-si.cpt; do
  if [ ! -e "$prefix/$f" ]; then echo "not installed: $f"; fail=1; fi
done
# Only inputs and their READMEs among the examples, whatever runs left beside them.
stray=$(find "$prefix/share/doc/quarn/examples" -type f ! -name '*.md' ! -name '*.dat' \
        ! -name '*.cpt' ! -name '*.toml' ! -name '*.ipynb')
if [ -n "$stray" ]; then echo "installed among the examples: $stray"; fail=1; fi
# Programs load the library by its SONAME.
soname=$(readelf -d "$prefix/$libdir/libquarn.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
if [ "$soname" != libquarn.so.0 ]; then echo "SONAME: '$soname'"; fail=1; fi
answer=$("$prefix/bin/quarn" --version)
if [ "$answer" != "quarn $version" ]; then echo "quarn --version: '$answer'"; fail=1; fi
# The tool loads the chart and Excel module only to draw: it is linked against neither library,
# and the installed module draws the charts of an installed example.
if readelf -d "$prefix/bin/quarn" | grep -Eq 'NEEDED.*(plplot|xlsxwriter)'; then
  echo "bin/quarn is linked against the chart or Excel library"; fail=1
fi
work=$(mktemp -d)
example="$prefix/share/doc/quarn/examples/pipe-sand-over-clay/pipe-sand-over-clay.dat"
if ! "$prefix/bin/quarn" run "$example" --report "$work/r.out" --plot "$work/r.plt" \
     --charts "$work/charts" --xlsx "$work/r.xlsx" >"$work/console" 2>&1 \
   || [ ! -s "$work/r.xlsx" ] || [ -z "$(ls "$work/charts")" ]; then
  echo "the installed tool did not draw charts and a workbook:"; cat "$work/console"; fail=1
fi
rm -rf "$work"
exit $fail
