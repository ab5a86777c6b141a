#include "launcher/catalogue/CommandProgram.h"

#include <cstring>

#include "foundation/Text.h"

namespace {

// The command words of COMMAND.COM and of the emulator's shell, and the programs of
// the emulator's drive Z:, which the path reaches from any folder.
constexpr const char* const DOS_WORDS[] = {
    "ATTRIB", "BREAK",    "CALL",  "CD",     "CHCP",     "CHDIR", "CHOICE",   "CLS",   "COPY",
    "CTTY",   "DATE",     "DEL",   "DELETE", "DIR",      "ECHO",  "ERASE",    "EXIT",  "FOR",
    "GOTO",   "HELP",     "IF",    "LH",     "LOADHIGH", "MD",    "MKDIR",    "PATH",  "PAUSE",
    "PROMPT", "RD",       "REM",   "REN",    "RENAME",   "RMDIR", "SET",      "SHIFT", "SUBST",
    "TIME",   "TRUENAME", "TYPE",  "VER",    "VERIFY",   "VOL",   "AUTOEXEC", "BOOT",  "COMMAND",
    "CONFIG", "IMGMOUNT", "INTRO", "KEYB",   "LOADFIX",  "MEM",   "MIXER",    "MOUNT", "RESCAN",
};

bool ends_word(char c) noexcept {
    return static_cast<unsigned char>(c) <= 32 || std::strchr("/,;=+<>|", c) != nullptr;
}

// Bytes a DOS file name may hold besides letters and digits (and 0x80 and up).
bool is_name_char(char c) noexcept {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80 || is_digit(c) || (upper_ascii(c) >= 'A' && upper_ascii(c) <= 'Z')) return true;
    return c != '\0' && std::strchr("!#$&'()-@^_`{}~", c) != nullptr;
}

// The leading run of name characters of word, up to length, is one of DOS_WORDS.
bool starts_with_dos_word(const char* word, size_t length) noexcept {
    size_t run = 0;
    while (run < length && is_name_char(word[run])) ++run;
    for (const char* dos_word : DOS_WORDS) {
        const size_t n = std::strlen(dos_word);
        if (n != run) continue;
        size_t i = 0;
        while (i < n && upper_ascii(word[i]) == dos_word[i]) ++i;
        if (i == n) return true;
    }
    return false;
}

// Every name of the path is non-empty, made of name characters and dots, and neither
// "." nor ".." nor any other name that begins with a dot.
bool plain_relative_path(const char* word, size_t length) noexcept {
    bool name_start = true;
    for (size_t i = 0; i < length; ++i) {
        const char c = word[i];
        if (c == '\\') {
            if (name_start) return false;
            name_start = true;
            continue;
        }
        if (name_start && c == '.') return false;
        if (c != '.' && !is_name_char(c)) return false;
        name_start = false;
    }
    return !name_start;
}

}  // namespace

bool folder_program(const char* command, CommandProgram& out) noexcept {
    const char* word = command;
    while (*word == '@' || is_blank(*word)) ++word;
    size_t length = 0;
    while (!ends_word(word[length])) ++length;
    if (length == 0 || length >= sizeof out.path) return false;
    if (starts_with_dos_word(word, length) || !plain_relative_path(word, length)) return false;
    if (word[length - 1] == '.') --length;  // "GAME." is searched for as GAME
    std::memcpy(out.path, word, length);
    out.path[length] = '\0';
    const char* last_name = std::strrchr(out.path, '\\');
    out.has_extension = std::strchr(last_name != nullptr ? last_name : out.path, '.') != nullptr;
    return true;
}
