// 8.3 names on a host file system whose names are long, case-sensitive and may hold any
// byte: which host names DOS can show as they are, the wildcard matching of find first,
// and the short aliases of the names it cannot show.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace dos_names {

constexpr size_t MAX_NAME = 12;

// True for a name of 1 to 8 characters, optionally a dot and 1 to 3 more, made of
// letters, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~ only. Case is ignored: the name
// is shown in upper case.
bool is_short_name(const char* name, size_t length) noexcept;

// Upper case of the ASCII letters of name, other bytes unchanged.
std::string upper(const std::string& name);
// Lower case of the ASCII letters of name, other bytes unchanged.
std::string lower(const std::string& name);
// upper into a buffer: the first length bytes of name in upper case, then a NUL; out
// holds length + 1 bytes.
void upper_into(const char* name, size_t length, char* out) noexcept;

// DOS wildcard matching of find first: name and pattern are compared as 8 + 3 character
// fields, '*' fills the rest of its field with '?', and '?' matches any character or the
// end of the field. "*.*" matches every name; case is ignored. "." and ".." match only
// patterns whose name field is all wildcards.
bool matches(const char* pattern, const char* name) noexcept;

// A pattern of matches taken apart once, for a folder's worth of names.
class Pattern {
public:
    explicit Pattern(const char* pattern) noexcept;
    bool matches(const char* name) const noexcept;

private:
    char want_[11];    // the 8 + 3 character fields
    bool dots_;        // "." and ".." match
    bool all_ = true;  // every field all wildcards: every other name matches
};

// True when the text holds '*' or '?'.
bool has_wildcards(const char* text) noexcept;

// The alias stem of a host name that is not a short name, without its number: the first
// two usable characters of the part before the last dot, then four hexadecimal digits of
// a hash of the whole host name, and the first three usable characters of the extension
// (".EXT" or empty). The stem depends on the name alone, never on its siblings, so an
// alias stays the same when other entries come and go.
struct AliasStem {
    char base[7] = {};  // up to 6 characters
    char ext[5] = {};   // "" or "." and up to 3 characters
};
AliasStem alias_stem(const std::string& host_name);

// The alias with its number: "CO4F2A~1.TXT"; the stem is cut so that "~number" fits
// in 8 characters. number is 1 or more.
std::string alias_name(const AliasStem& stem, uint32_t number);

}  // namespace dos_names
