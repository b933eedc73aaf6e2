/*
 * Quarn: static axial capacity and short-term load-settlement of a single driven pile.
 *
 * The C boundary of the engine. A front end writes the run-control file `names.dat` into the
 * working directory (four records passed over, then the names of the input data file, the
 * report file, the plot data file and the auxiliary CPT file), then calls IQUARN, which performs
 * one complete analysis and returns a status. IQUARN never throws and never ends the process.
 * Two calls must not overlap in one process: the run's files are fixed by `names.dat` in the
 * shared working directory.
 */
#ifndef QUARN_QUARN_H
#define QUARN_QUARN_H

#include <stdint.h>

#include "quarn/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The values the front end passes to prove it speaks this version of the interface. */
#define QUARN_GUARD_A 2718
#define QUARN_GUARD_B 3141

/* Statuses returned by IQUARN. */
#define QUARN_STATUS_COMPLETED 0   /* the run completed */
#define QUARN_STATUS_STOPPED 1     /* wrong second guard, or the run stopped at an input check */
#define QUARN_STATUS_WRONG_GUARD 2 /* wrong first guard; nothing was done */
#define QUARN_STATUS_FILE_ERROR \
  3 /* a file could not be opened or read, or the input was rejected */

/* Runs one analysis on the files named by `names.dat` in the current working directory. */
QUARN_EXPORT int32_t IQUARN(int32_t guardA, int32_t guardB) QUARN_NOEXCEPT;

/* A short English description of a status value (a static string). */
QUARN_EXPORT const char* quarn_status_text(int32_t status) QUARN_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif /* QUARN_QUARN_H */
