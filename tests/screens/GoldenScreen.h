// Whole screens against expected dumps in tests/screens/golden/<name>.txt: the text
// rows and, below each, a row of letters naming the cells' attributes (legend at the
// end). With ZALTO_UPDATE_GOLDEN=1 in the environment the files are written instead,
// to be read and checked by eye before they are committed.
#pragma once
#include "tests/support/MemoryScreen.h"

void expect_screen(const MemoryScreen& screen, const char* name);
