#include "launcher/catalogue/FileNameList.h"

#include <cstring>

#include "foundation/Text.h"
#include "launcher/catalogue/SortPointers.h"

void FileNameList::clear() noexcept { count = 0; }

bool FileNameList::add_name(const char* name) noexcept {
    if (count >= MAX_NAMES) return false;
    char* slot = names[count];
    std::memset(slot, 0, NAME_SIZE);
    std::memcpy(slot, name, strnlen(name, NAME_SIZE - 1));
    order[count] = slot;
    ++count;
    return true;
}

void FileNameList::sort_names() noexcept { sort_pointers(order, count, compare_nocase); }
