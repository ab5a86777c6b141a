// The DOS view of one host folder: the 8.3 name under which each host entry is shown
// and looked up.
//
// The rule, which depends only on a folder's names and never on the order in which the
// host lists them:
// - A host name that is a short name (after dropping the leading dot of a hidden entry)
//   is shown as it is, in upper case.
// - When several host names would show the same short name (they differ only in case,
//   or one is the hidden twin of another), the visible one wins over the hidden one, then
//   the spelling in upper case, then the one in lower case, then the smaller one byte by
//   byte ("ROCKET" before "rocket" before "Rocket"); the others get aliases. So a host
//   name spelt all in upper or all in lower case can be found without reading its
//   folder: it keeps the name unless its upper-case twin exists.
// - Every other host name gets an alias "CO4F2A~1.TXT": two characters of the name, four
//   hexadecimal digits of a hash of the whole host name, "~1", and the first three
//   characters of the extension. Since the alias comes from the name itself, adding or
//   removing other entries never changes it; only when two names give the same stem (a
//   real collision) do they take ~1, ~2, ... in byte order of their host names, skipping
//   any number that a short name of the folder already uses.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct FolderName {
    std::string host;    // the host name as listed
    char dos[13] = {};   // the 8.3 name shown for it
    uint8_t hidden = 0;  // 1 when the host name begins with a dot
    uint8_t type = 0;    // the kind the listing gave (a dirent d_type), 0 when unknown
};

class FolderNames {
public:
    // host_names: every entry of the folder but "." and ".."; types: the listing's kind
    // of each (d_type), or empty when unknown.
    explicit FolderNames(std::vector<std::string> host_names,
                         const std::vector<uint8_t>& types = {});

    const std::vector<FolderName>& names() const noexcept { return names_; }
    // The entry shown as dos_name (any case); nullptr when there is none.
    const FolderName* find(const std::string& dos_name) const;
    const FolderName* find(const char* dos_name, size_t size) const;
    // The entry of a host name; nullptr when there is none.
    const FolderName* find_host(const std::string& host_name) const;

    // A DOS name as the table holds it: at most 12 characters (up to a NUL) in upper
    // case, NUL-padded to the whole field, and their hash.
    struct Key {
        Key(const char* name, size_t size) noexcept;
        char text[sizeof FolderName::dos] = {};
        uint32_t hash = 2166136261u;
    };

private:
    void assign_aliases(std::vector<int32_t> pending);
    // The slot of the open-addressed table that holds the entry shown as key, or the
    // empty slot (-1) where it would go.
    int32_t& slot_of(const Key& key);
    const int32_t* find_slot(const Key& key) const;

    std::vector<FolderName> names_;
    // Indices into names_ by their DOS name, open addressing: at least twice as many
    // slots as a folder has names and aliases, so a probe ends soon at an empty slot.
    std::vector<int32_t> by_dos_;
};
