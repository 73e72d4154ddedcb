// Compiled with the edition letter of the copy being built (its character
// code in ZARNO_EDITION_CODE): the build stops on a letter without an edition.
#include "Setup/EditionTable.h"

static_assert(zarno::IsEditionLetter(char(ZARNO_EDITION_CODE)),
              "ZARNO_EDITION names no edition: use a space (general) or 1 to 4");
