#!/bin/sh
# The shared library is sealed: its dynamic symbol table holds the C entry and the C++ entry and
# nothing of the engine's internals. A standard-library instance that names no engine type may
# stay.
#
# Usage: exports.sh LIBRARY
library=${1:?usage: exports.sh LIBRARY}
symbols=$(nm -DC --defined-only "$library" | cut -d' ' -f3-) || exit 1
status=0

for entry in 'IQUARN' 'quarn_status_text' 'quarn::runAnalysisFiles(' 'quarn::checkInputFiles(' \
             'quarn::readNamesFile(' 'quarn::versionString(' 'quarn::runInMemory(' 'quarn::checkInMemory(' \
             'quarn::readInputDeck(' 'quarn::writeInputDeck('; do
  if ! printf '%s\n' "$symbols" | grep -qF -- "$entry"; then
    echo "not exported: $entry"
    status=1
  fi
done

# Anything else must be a standard-library instance that names no engine type.
others=$(printf '%s\n' "$symbols" | grep -v '^$' |
         grep -vE '^(IQUARN|quarn_status_text)$' |
         grep -vE '^quarn::(runAnalysisFiles|checkInputFiles|readNamesFile|versionString|runInMemory|checkInMemory|readInputDeck|writeInputDeck)\(')
internal=$(printf '%s\n' "$others" | grep -v '^$' | while IFS= read -r symbol; do
             case $symbol in
               *quarn*) echo "$symbol" ;;
               *std::*) ;;
               *) echo "$symbol" ;;
             esac
           done)
if [ -n "$internal" ]; then
  echo "exported but not public:"
  printf '%s\n' "$internal"
  status=1
fi

[ $status -eq 0 ] && echo "$(printf '%s\n' "$symbols" | wc -l) symbols exported, all public"
exit $status
