#include "launcher/catalogue/RunBatchText.h"

#include <cstring>

#include "foundation/Text.h"
#include "launcher/catalogue/LauncherPaths.h"

namespace {

// Longest pieces that go into a batch line.
constexpr int16_t ROOT_LIMIT = 61;
constexpr int16_t FOLDER_LIMIT = 12;
constexpr int16_t START_LIMIT = 65;

bool ends_word(char c) noexcept { return static_cast<unsigned char>(c) <= 32; }

// Copies at most limit characters of text, leaving out control bytes: a CR or LF
// inside a folder name or command would otherwise start a batch line of its own.
// A name (folder or path) has each '%' written twice, so that the batch reads it
// as itself.
char* put(char* out, const char* text, int16_t limit, bool name = false) noexcept {
    for (int16_t copied = 0; *text != '\0' && copied < limit; ++text) {
        if (static_cast<unsigned char>(*text) < 32) continue;
        if (name && *text == '%') *out++ = '%';
        *out++ = *text;
        ++copied;
    }
    return out;
}

char* put_name(char* out, const char* text, int16_t limit) noexcept {
    return put(out, text, limit, true);
}

char* put_text(char* out, const char* text) noexcept {
    size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

char* put_drive(char* out, char letter) noexcept {
    const char drive[2] = {letter, '\0'};
    out = put(out, drive, 1);
    return put_text(out, ":\r\n");
}

// The game's folder below the games root, without the drive: \COLLECT\ROCKET.
char* put_game_folder(char* out, const LauncherPaths& paths, const char* folder) noexcept {
    out = put_name(out, paths.root_without_drive(), ROOT_LIMIT);
    out = put_text(out, "\\");
    return put_name(out, folder, FOLDER_LIMIT);
}

void copy_command(char* out, const char* text) noexcept { *put(out, text, COMMAND_LIMIT) = '\0'; }

}  // namespace

int16_t write_play_batch(const LauncherPaths& paths, const char* folder, const char* command,
                         char* out) noexcept {
    char* p = put_text(out, "@echo off\r\n");
    p = put_drive(p, paths.games_drive);
    p = put_text(p, "cd ");
    p = put_game_folder(p, paths, folder);
    p = put_text(p, "\r\n");
    if (is_batch_command(command)) p = put_text(p, "call ");
    p = put(p, command, COMMAND_LIMIT);
    p = put_text(p, "\r\n");
    p = put_drive(p, paths.start_drive);
    p = put_text(p, "cd \\");
    p = put_name(p, paths.start_folder, START_LIMIT);
    p = put_text(p, "\r\n");
    *p = '\0';
    return static_cast<int16_t>(p - out);
}

int16_t write_editor_batch(const LauncherPaths& paths, const char* folder, const char* editor,
                           char* out) noexcept {
    char* p = put_text(out, "@echo off\r\n");
    p = put_name(p, editor, INT16_MAX);
    p = put_text(p, " /B ");
    const char drive[2] = {paths.games_drive, '\0'};
    p = put(p, drive, 1);
    p = put_text(p, ":");
    p = put_game_folder(p, paths, folder);
    p = put_text(p, "\r\n");
    *p = '\0';
    return static_cast<int16_t>(p - out);
}

void run_command(const GameRecord& record, char* out) noexcept {
    const char* run = game_text(record, TEXT_RUN);
    const char* args = game_text(record, TEXT_ARGS);
    char* p = out;
    char* last = out + COMMAND_LIMIT;
    for (const char* s = run; *s != '\0' && p < last; ++s) *p++ = *s;
    if (args[0] != '\0' && p < last) {
        *p++ = ' ';
        for (const char* s = args; *s != '\0' && p < last; ++s) *p++ = *s;
    }
    *p = '\0';
}

void command_for_file(const GameRecord& record, const char* file, char* out) noexcept {
    const char* setup = game_text(record, TEXT_SETUP);
    if (first_word_is(game_text(record, TEXT_RUN), file)) {
        run_command(record, out);
    } else if (first_word_is(setup, file)) {
        copy_command(out, setup);
    } else {
        // A file name, not a command line someone wrote: its '%' must reach the batch
        // as itself. Half the command limit, so that the doubled name still fits.
        *put_name(out, file, COMMAND_LIMIT / 2) = '\0';
    }
}

bool first_word_is(const char* command, const char* file) noexcept {
    size_t i = 0;
    for (; !ends_word(command[i]); ++i) {
        if (file[i] == '\0' || upper_ascii(command[i]) != upper_ascii(file[i])) return false;
    }
    return file[i] == '\0';
}

bool is_batch_command(const char* command) noexcept {
    for (const char* p = command; !ends_word(*p); ++p) {
        if (*p == '.') return p[1] == 'B' || p[1] == 'b';
    }
    return false;
}
