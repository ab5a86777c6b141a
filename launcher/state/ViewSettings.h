// The view the user left: the selected game, the search and filters, the game page's
// all-files mode, the sort order and the recently played games. One instance in the
// application, filled by the selection store (ZALTO.SEL) and changed by the list
// view, the screens and the game actions. A plain record, copied field by field to
// and from the file.
#pragma once
#include <cstdint>

#include "launcher/catalogue/FilterCriteria.h"
#include "launcher/catalogue/RecentList.h"
#include "launcher/catalogue/SortOrder.h"

struct ViewSettings {
    char selected_folder[13] = {};  // only read by ListView::restore
    FilterCriteria criteria;
    uint8_t show_all_files = 0;
    uint8_t sort_order = SORT_TITLE;  // a SortOrder, 0 to 3
    RecentList recent;
};
