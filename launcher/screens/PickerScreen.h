// The framed pickers: the genre, year and players filters (F2, F3, F4) and the
// recently played games (F8). Driven by the list runner; the pointers are not owned.
#pragma once
#include <cstdint>

#include "foundation/Bell.h"
#include "foundation/ListCursor.h"
#include "launcher/catalogue/ValueList.h"
#include "launcher/catalogue/VisibleList.h"
#include "launcher/screens/PickerPainter.h"
#include "launcher/state/FilterValues.h"
#include "launcher/state/ListClient.h"
#include "launcher/state/ListRunner.h"
#include "launcher/state/ListView.h"
#include "launcher/state/ViewSettings.h"

// How a picker closed.
enum class PickerEnd : int16_t {
    CHOSEN,     // an entry was chosen
    CANCELLED,  // Esc, Left, the right button, or nothing to offer
    QUIT,       // Ctrl+C: the menu quits
};

class PickerScreen final : public ListClient {
public:
    PickerScreen(const FilterValues& filter_values, ListView& view, ViewSettings& settings,
                 VisibleList& visible, PickerPainter& painter, ListRunner& runner,
                 Bell& bell) noexcept;

    // Offers "(all)" and the values of the kind (FilterKind), starting on the value
    // in force; a choice sets or clears the filter and refilters the list.
    PickerEnd choose_filter(int16_t kind, const char* title) noexcept;
    // Offers the recently played games; CHOSEN with the chosen game's record index,
    // which also becomes the game list's current game when it is listed. Beeps and
    // answers CANCELLED when no remembered game is in the catalogue.
    PickerEnd choose_recent(int16_t& game) noexcept;
    // Runs the list from entry `initial`; CHOSEN leaves the entry as the cursor's
    // current. Keys other than Ctrl+C that the runner hands over are ignored.
    PickerEnd run_list(int16_t initial) noexcept;

    void draw(const ListCursor& cursor) override;
    const char* item_text(int16_t index) override;

    const ValueList& entries() const noexcept { return entries_; }
    const ListCursor& cursor() const noexcept { return cursor_; }

private:
    const FilterValues* filter_values_;
    ListView* view_;
    ViewSettings* settings_;
    VisibleList* visible_;
    PickerPainter* painter_;
    ListRunner* runner_;
    Bell* bell_;
    ValueList entries_;
    int16_t left_ = 24;
    int16_t right_ = 55;
    const char* title_ = "";
    ListCursor cursor_;
};
