#include "foundation/linux/terminal/StdoutTextOut.h"

#include <unistd.h>

#include "foundation/linux/terminal/WriteAll.h"

void StdoutTextOut::write(const char* text) {
    if (text != nullptr) write_all(STDOUT_FILENO, text);
}
