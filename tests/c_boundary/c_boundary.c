/* The public header compiles as C, and the shared library exports the entry by name: a wrong
   first guard returns 2 and a wrong second guard 1 without touching any file. */
#include <stdio.h>

#include "quarn/quarn.h"

int main(void) {
  int failures = 0;
  if (IQUARN(QUARN_GUARD_A + 1, QUARN_GUARD_B) != QUARN_STATUS_WRONG_GUARD) ++failures;
  if (IQUARN(QUARN_GUARD_A, QUARN_GUARD_B + 1) != QUARN_STATUS_STOPPED) ++failures;
  if (quarn_status_text(QUARN_STATUS_COMPLETED) == NULL) ++failures;
  printf("%d passed, %d failed\n", 3 - failures, failures);
  return failures == 0 ? 0 : 1;
}
