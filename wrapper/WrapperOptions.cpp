#include "wrapper/WrapperOptions.h"

#include <cstring>

namespace {

const char USAGE[] =
    "Usage: zalto [OPTION]... [/A] [GAMES-ROOT]\n"
    "Starts the ZALTO game menu on a collection of DOS games, runs the game you\n"
    "start in a DOS emulator, and brings the menu back on that game afterwards.\n"
    "\n"
    "  -r, --root DIR       host folder of drive C: (default: the current folder)\n"
    "  -d, --drive L=DIR    host folder of drive L: (a letter from C to Y);\n"
    "                       give it once for each further drive\n"
    "  -e, --emulator CMD   the DOS emulator (default: dosbox); blanks in CMD\n"
    "                       separate the program from options of its own\n"
    "  -h, --help           show this text and end\n"
    "\n"
    "The arguments after the options go to the menu: /A lists all files of a game\n"
    "on its page, and GAMES-ROOT is the folder that holds the game folders, in DOS\n"
    "form (default \\COLLECT on drive C:; for example C:\\GAMES or D:\\).\n"
    "\n"
    "The menu keeps its files in C:\\ZALTO\\, made when missing: ZALTO.IDX (the\n"
    "catalogue), ZALTO.FAV (favorites), ZALTO.STA (play counts), ZALTO.SEL (the\n"
    "last view) and KORVEX.EXE, a link to the metadata editor korvex.\n"
    "Games run with the drives mounted at the same letters. A game folder with a\n"
    "long host name is mounted by its host path, so it always starts in its own\n"
    "folder.\n";

struct ParseState {
    WrapperOptions& options;
    std::string& error;
    bool root_given = false;
};

using Handler = bool (*)(ParseState& state, const std::string& value);

bool take_root(ParseState& state, const std::string& value) {
    state.root_given = true;
    return state.options.drives.set('C', value, state.error);
}

bool take_drive(ParseState& state, const std::string& value) {
    if (value.size() < 3 || value[1] != '=') {
        state.error = "--drive wants LETTER=FOLDER, not: " + value;
        return false;
    }
    if (value[0] == 'C' || value[0] == 'c') state.root_given = true;
    return state.options.drives.set(value[0], value.substr(2), state.error);
}

bool take_emulator(ParseState& state, const std::string& value) {
    std::vector<std::string>& words = state.options.emulator;
    words.clear();
    size_t at = 0;
    while (at < value.size()) {
        size_t start = value.find_first_not_of(" \t", at);
        if (start == std::string::npos) break;
        size_t end = value.find_first_of(" \t", start);
        if (end == std::string::npos) end = value.size();
        words.push_back(value.substr(start, end - start));
        at = end;
    }
    if (words.empty()) state.error = "--emulator wants a command";
    return !words.empty();
}

bool take_help(ParseState& state, const std::string&) {
    state.options.show_help = true;
    return true;
}

struct OptionSpec {
    const char* long_name;
    char short_name;
    bool has_value;
    Handler handler;
};

const OptionSpec OPTIONS[] = {
    {"root", 'r', true, take_root},
    {"drive", 'd', true, take_drive},
    {"emulator", 'e', true, take_emulator},
    {"help", 'h', false, take_help},
};

// The option that arg names, and the value written into it ("--root=DIR"), if any.
const OptionSpec* match_option(const std::string& arg, std::string& inline_value,
                               bool& has_inline) {
    has_inline = false;
    for (const OptionSpec& option : OPTIONS) {
        if (arg.size() == 2 && arg[0] == '-' && arg[1] == option.short_name) return &option;
        std::string name = std::string("--") + option.long_name;
        if (arg == name) return &option;
        if (option.has_value && arg.compare(0, name.size() + 1, name + "=") == 0) {
            inline_value = arg.substr(name.size() + 1);
            has_inline = true;
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

bool parse_wrapper_options(int argc, const char* const* argv, const std::string& current_dir,
                           WrapperOptions& options, std::string& error) {
    ParseState state{options, error};
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (options_ended || arg.empty() || arg[0] != '-' || arg == "-") {
            options.menu_args.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        std::string value;
        bool has_inline = false;
        const OptionSpec* option = match_option(arg, value, has_inline);
        if (option == nullptr) {
            error = "unknown option: " + arg;
            return false;
        }
        if (option->has_value && !has_inline) {
            if (i + 1 >= argc) {
                error = arg + " wants a value";
                return false;
            }
            value = argv[++i];
        }
        if (!option->handler(state, value)) return false;
    }
    if (!state.root_given) return options.drives.set('C', current_dir, error);
    return true;
}

const char* wrapper_usage() noexcept {
    return USAGE;
}
