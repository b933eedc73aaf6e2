#!/bin/bash
# One task of a job array runs one shard of a manifest: task I of N runs the I-th of N contiguous,
# balanced slices and writes MANIFEST-summary-I-of-N.csv beside the manifest. Submit it, then the
# merge once every task has ended (see docs/scale-out.md):
#
#   jobid=$(sbatch --parsable --export=ALL,MANIFEST=study/manifest.csv quarn-array.sbatch)
#   sbatch --dependency=afterany:$jobid \
#          --export=ALL,MANIFEST=study/manifest.csv,SHARDS=16 quarn-merge.sbatch
#
#SBATCH --job-name=quarn-batch
#SBATCH --array=1-16
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
#SBATCH --time=01:00:00
#SBATCH --output=quarn-batch-%A_%a.log
set -u
MANIFEST=${MANIFEST:-manifest.csv}
QUARN=${QUARN:-quarn}

# Exit status 1 means some cases did not complete: they are in the shard's summary, and the task
# is then marked failed (the merge runs after any ending and still joins it).
"$QUARN" batch "$MANIFEST" --shard "${SLURM_ARRAY_TASK_ID}/${SLURM_ARRAY_TASK_COUNT}" \
  --summary-only --jobs "${SLURM_CPUS_PER_TASK:-1}"
