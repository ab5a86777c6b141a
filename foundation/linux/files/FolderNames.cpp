#include "foundation/linux/files/FolderNames.h"

#include <algorithm>
#include <cstring>

#include "foundation/Text.h"
#include "foundation/linux/files/DosNames.h"

namespace {

// 0 for a name without lower-case letters, 1 for one without upper-case letters, 2 for
// a mixed one.
int case_rank(const std::string& name) {
    const bool lower =
        std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    const bool upper =
        std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    return !lower ? 0 : !upper ? 1 : 2;
}

// Which of two host names showing the same short name keeps it.
bool keeps_name_over(const FolderName& a, const FolderName& b) {
    if (a.hidden != b.hidden) return a.hidden < b.hidden;
    const int rank_a = case_rank(a.host), rank_b = case_rank(b.host);
    if (rank_a != rank_b) return rank_a < rank_b;
    return a.host < b.host;
}

// An entry's DOS name, NUL-padded to its whole field as every key is.
void set_dos(FolderName& entry, const FolderNames::Key& key) {
    std::memcpy(entry.dos, key.text, sizeof entry.dos);
}

}  // namespace

FolderNames::FolderNames(std::vector<std::string> host_names, const std::vector<uint8_t>& types) {
    names_.resize(host_names.size());
    if (types.size() == host_names.size())
        for (size_t i = 0; i < types.size(); ++i) names_[i].type = types[i];
    // Every name takes at most one slot for its short name or its alias.
    size_t slots = 16;
    while (slots < 2 * host_names.size() + 16) slots *= 2;
    by_dos_.assign(slots, -1);
    std::vector<int32_t> pending;
    for (size_t i = 0; i < host_names.size(); ++i) {
        FolderName& entry = names_[i];
        entry.host = std::move(host_names[i]);
        entry.hidden = entry.host[0] == '.' ? 1 : 0;
        const char* shown = entry.host.c_str() + entry.hidden;
        const size_t shown_size = entry.host.size() - entry.hidden;
        if (!dos_names::is_short_name(shown, shown_size)) {
            pending.push_back(static_cast<int32_t>(i));
            continue;
        }
        const Key key(shown, shown_size);
        int32_t& slot = slot_of(key);
        if (slot < 0) {
            slot = static_cast<int32_t>(i);
        } else {
            int32_t loser = static_cast<int32_t>(i);
            if (keeps_name_over(entry, names_[slot])) std::swap(loser, slot);
            pending.push_back(loser);
        }
        set_dos(names_[slot], key);
    }
    assign_aliases(std::move(pending));
}

void FolderNames::assign_aliases(std::vector<int32_t> pending) {
    struct Wanted {
        dos_names::AliasStem stem;
        int32_t index;
    };
    std::vector<Wanted> wanted;
    wanted.reserve(pending.size());
    for (int32_t i : pending) wanted.push_back({dos_names::alias_stem(names_[i].host), i});
    std::sort(wanted.begin(), wanted.end(), [this](const Wanted& a, const Wanted& b) {
        if (const int c = std::strcmp(a.stem.base, b.stem.base)) return c < 0;
        if (const int c = std::strcmp(a.stem.ext, b.stem.ext)) return c < 0;
        return names_[a.index].host < names_[b.index].host;
    });
    for (const Wanted& w : wanted) {
        for (uint32_t number = 1;; ++number) {
            const std::string alias = dos_names::alias_name(w.stem, number);
            const Key key(alias.data(), alias.size());
            int32_t& slot = slot_of(key);
            if (slot < 0) {
                slot = w.index;
                set_dos(names_[w.index], key);
                break;
            }
        }
    }
}

FolderNames::Key::Key(const char* name, size_t size) noexcept {
    const size_t n = std::min(size, dos_names::MAX_NAME);
    for (size_t i = 0; i < n && name[i] != '\0'; ++i) {
        text[i] = upper_ascii(name[i]);
        hash = (hash ^ static_cast<uint8_t>(text[i])) * 16777619u;  // FNV-1a
    }
}

// Every index in the table has its DOS name set: the constructor sets it as soon as
// the index takes its slot.
int32_t& FolderNames::slot_of(const Key& key) {
    const size_t mask = by_dos_.size() - 1;
    for (size_t at = key.hash & mask;; at = (at + 1) & mask) {
        int32_t& slot = by_dos_[at];
        if (slot < 0 || std::memcmp(names_[slot].dos, key.text, sizeof key.text) == 0) return slot;
    }
}

const int32_t* FolderNames::find_slot(const Key& key) const {
    const size_t mask = by_dos_.size() - 1;
    for (size_t at = key.hash & mask;; at = (at + 1) & mask) {
        const int32_t& slot = by_dos_[at];
        if (slot < 0 || std::memcmp(names_[slot].dos, key.text, sizeof key.text) == 0) return &slot;
    }
}

const FolderName* FolderNames::find(const std::string& dos_name) const {
    return find(dos_name.data(), dos_name.size());
}

const FolderName* FolderNames::find(const char* dos_name, size_t size) const {
    // Longer names are never shown, and a name cut to fit could match another.
    if (size > dos_names::MAX_NAME) return nullptr;
    const int32_t* slot = find_slot(Key(dos_name, size));
    return *slot < 0 ? nullptr : &names_[*slot];
}

const FolderName* FolderNames::find_host(const std::string& host_name) const {
    for (const FolderName& entry : names_)
        if (entry.host == host_name) return &entry;
    return nullptr;
}
