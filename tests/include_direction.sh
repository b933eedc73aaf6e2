#!/bin/sh
# The include arrows of the source tree point one way, from the top down:
#
#   cli                      the command-line tool: the public API and the tools only
#   src/tools                charts, exports, readers (linked statically; anything but cli)
#   src/engine               run sequence, entries, run control: on top of the stages
#   src/input, src/capacity, src/settlement, src/report
#                            the stages: each other, the model, text I/O, the public types
#   src/model                state records, tables, interpolation, units: text I/O, public types
#   src/textio               text I/O: nothing of the project
#   include/quarn            the public headers: only each other
#
# Usage: include_direction.sh SOURCE_ROOT. Lists every quoted include that points the wrong way
# and exits 1 when there is one.
root=${1:?usage: include_direction.sh SOURCE_ROOT}
status=0

# allow FOLDER FOLDERS...: the quoted includes of every file under FOLDER name a header under one
# of FOLDERS (an include without a folder counts as pointing the wrong way).
allow() {
  folder=$1
  shift
  pattern=$(echo "$*" | tr ' ' '|')
  if [ ! -d "$root/$folder" ]; then
    echo "no folder $root/$folder"
    status=1
    return
  fi
  wrong=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$root/$folder" |
          grep -vE "#[[:space:]]*include[[:space:]]*\"($pattern)/")
  if [ -n "$wrong" ]; then
    echo "$folder may include only from: $*"
    echo "$wrong"
    status=1
  fi
}

stages="input capacity settlement report"
allow include/quarn quarn
allow src/textio textio
allow src/model model textio quarn
for stage in $stages; do
  allow "src/$stage" $stages model textio quarn
done
allow src/engine engine $stages model textio quarn
allow src/tools tools engine $stages model textio quarn
allow cli cli tools quarn

[ $status -eq 0 ] && echo "include direction: every arrow points down"
exit $status
