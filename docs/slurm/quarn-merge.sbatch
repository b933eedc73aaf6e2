#!/bin/bash
# Joins the summaries of the SHARDS tasks of quarn-array.sbatch into MANIFEST-summary.csv, the
# same bytes as one batch of the whole manifest. Refused (status 2, nothing written) when a
# shard's summary is missing or the summaries overlap.
#SBATCH --job-name=quarn-merge
#SBATCH --ntasks=1
#SBATCH --time=00:10:00
#SBATCH --output=quarn-merge-%j.log
set -u
MANIFEST=${MANIFEST:-manifest.csv}
QUARN=${QUARN:-quarn}
stem=${MANIFEST%.*}

summaries=()
for ((i = 1; i <= SHARDS; i++)); do summaries+=("${stem}-summary-${i}-of-${SHARDS}.csv"); done
"$QUARN" batch-merge "${summaries[@]}" --manifest "$MANIFEST" -o "${stem}-summary.csv"
