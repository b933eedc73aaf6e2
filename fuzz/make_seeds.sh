#!/usr/bin/env bash
# Writes the seed corpus of the fuzz targets into fuzz/seeds/: every shipped example (its input
# file, and for the whole-run target its CPT file after a NUL byte) and the hostile cases of the
# reliability tests (missing records, text for numbers, counts above the table limits, unit
# system 3, zero increments, NaN, Inf and 1E308, a profile ending above the tip, long lines).
# Run it again when the examples change; the seeds are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")"
run=seeds/whole_run
reader=seeds/free_form
rm -rf "$run" "$reader"
mkdir -p "$run" "$reader"

english=../examples/pipe-sand-over-clay/pipe-sand-over-clay.dat
si=../examples/pipe-cpt-si/pipe-cpt-si.dat
si_cpt=../examples/pipe-cpt-si/pipe-cpt-si.cpt

# Examples.
for dat in ../examples/*/*.dat; do
  name=$(basename "$dat" .dat)
  cpt="${dat%.dat}.cpt"
  if [ -f "$cpt" ]; then
    { cat "$dat"; printf '\0'; cat "$cpt"; } > "$run/example-$name"
  else
    cp "$dat" "$run/example-$name"
  fi
  # Reader seeds: schema bytes (values per read, kinds) and the file.
  { printf '\x07\x01\x01\x01\x00\x01\x01\x02'; cat "$dat"; } > "$reader/example-$name-reals"
  { printf '\x0c\x00\x00\x05\x01\x00\x0b\x02'; cat "$dat"; } > "$reader/example-$name-mixed"
done

# Hostile cases: the English example with one line changed (line number, new text).
hostile() {
  local name=$1 line=$2 text=$3
  awk -v n="$line" -v t="$text" 'NR == n { print t; next } { print }' "$english" > "$run/hostile-$name"
}
hostile text-for-number 4 '1 abc 6 0'
hostile real-for-integer 4 '1.5 5 6 0'
hostile unit-system-3 4 '3 5 6 0'
hostile soil-rows-81 4 '1 5 81 0'
hostile zero-interval 4 '1 0 6 0'
hostile zero-increment 7 '0 0 1 0 4 0 0'
hostile negative-increment 7 '0 -1 1 0 4 0 0'
hostile nan-diameter 5 '0 0 NaN 22.5 29000000 85 5'
hostile inf-length 5 '0 0 24 22.5 29000000 Inf 5'
hostile huge-diameter 5 '0 0 1E308 22.5 29000000 85 5'
hostile huge-modulus 5 '0 0 24 22.5 1E308 85 5'
hostile huge-length 5 '0 0 24 22.5 29000000 1E308 5'
hostile huge-batter 6 '0 0 1E308'
hostile huge-increment 7 '0 1E308 1 0 4 0 0'
hostile huge-taper 7 '0 1 5 1E308 4 0 0'
hostile huge-bottom 9 '1E308 0'
hostile huge-depth 12 '1E308 1 0 115 30 0'
hostile huge-unit-weight 10 '0 1 0 1E308 30 0'
hostile huge-strength 19 '0 0 1E308 600 0 0 0 0 0 1 1 0 0 0'
hostile huge-displacement 19 '0 0 1500 600 0 0 0 0 0 1 1 1E308 1E308 1E308'
hostile tiny-values 19 '0 0 1E-308 1E-308 0 0 0 0 0 1 1 1E-308 1E-308 1E-308'
hostile largest-integers 8 '2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 2147483647'
hostile largest-interval 4 '1 2147483647 6 0'
hostile tz-depths-101 22 '101'
hostile profile-above-tip 9 '60 0'
head -n 12 "$english" > "$run/hostile-missing-records"
: > "$run/hostile-empty"
{ cat "$english"; printf '\0'; } > "$run/hostile-empty-cpt"
{ cat "$english"; printf '\0'; printf '0 1001\n'; } > "$run/hostile-cpt-1001"
{ cat "$si"; printf '\0'; head -n 5 "$si_cpt"; } > "$run/hostile-cpt-missing-points"
{ cat "$si"; printf '\0'; printf '1 3\n0 NaN\n1 1E308\n2 -1E308\n'; } > "$run/hostile-cpt-hostile-values"
{ head -n 3 "$english"; head -c 60000 /dev/zero | tr '\0' ' '; printf '1 5 6 0\n'; tail -n +5 "$english"; } > "$run/hostile-long-line"

# Reader seeds from the hostile forms.
printf '\x07\x01\x01\x00\x02\x05\x01\x0b1*,2*3.5,,/\n4*\n"a""b",'"'"'c'"'"' 5\n1E308 -1E-400 1D5 +.5 -. 1.e2\n' > "$reader/hostile-forms"
printf '\x03\x00\x00\x00\x00\x00\x00\x002147483648 -2147483649 1.5 NaN Inf\n' > "$reader/hostile-integers"
