/*
 * Sends messages straight to the standard output descriptor; null text writes nothing.
 */
#include "foundation/linux/StdoutTextOut.h"

#include <unistd.h>

#include "foundation/linux/WriteAll.h"

void StdoutTextOut::write(const char* text) {
    if (text != nullptr) write_all(STDOUT_FILENO, text);
}
