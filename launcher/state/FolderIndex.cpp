#include "launcher/state/FolderIndex.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/Text.h"

namespace {

using Entry = FolderIndex::Entry;

// Equal folders keep their order positions ascending, so the first match of a search
// is the one find_folder gives.
bool comes_before(const Entry& a, const Entry& b) noexcept {
    int16_t order = compare_nocase(a.folder, b.folder);
    return order != 0 ? order < 0 : a.position < b.position;
}

bool folder_before(const Entry& entry, const char* name) noexcept {
    return compare_nocase(entry.folder, name) < 0;
}

}  // namespace

FolderIndex::~FolderIndex() { std::free(entries_); }

void FolderIndex::build() noexcept {
    std::free(entries_);
    count_ = games_->count();
    size_t slots = count_ > 0 ? static_cast<size_t>(count_) : 1;
    entries_ = static_cast<Entry*>(std::malloc(sizeof(Entry) * slots));
    if (entries_ == nullptr) return;
    for (int16_t position = 0; position < count_; ++position) {
        entries_[position] = {games_->record_at(games_->order_at(position))->folder, position};
    }
    std::sort(entries_, entries_ + count_, comes_before);
}

int16_t FolderIndex::find(const char* name) const noexcept {
    if (entries_ == nullptr) return games_->find_folder(name);
    const Entry* end = entries_ + count_;
    const Entry* found =
        std::lower_bound(static_cast<const Entry*>(entries_), end, name, folder_before);
    if (found == end || compare_nocase(found->folder, name) != 0) return -1;
    return games_->order_at(found->position);
}
