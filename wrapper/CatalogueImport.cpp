#include "wrapper/CatalogueImport.h"

#include <cstring>
#include <memory>
#include <unordered_map>

#include "editor/EditWorkspace.h"
#include "editor/GameFolder.h"
#include "foundation/IniLine.h"
#include "foundation/Text.h"
#include "launcher/catalogue/GameTable.h"
#include "wrapper/CellText.h"
#include "wrapper/ReadOnlyFiles.h"

namespace {

// The editor field that a column writes; -1 for the columns that are only shown.
int16_t field_of_column(int16_t column) noexcept {
    switch (column) {
    case COLUMN_TITLE: return FIELD_NAME;
    case COLUMN_GENRE: return FIELD_GENRE;
    case COLUMN_YEAR: return FIELD_YEAR;
    case COLUMN_PLAYERS: return FIELD_PLAYERS;
    case COLUMN_DESCRIPTION: return FIELD_DESCRIPTION;
    case COLUMN_RUN: return FIELD_RUN;
    case COLUMN_SETUP: return FIELD_SETUP;
    case COLUMN_ARGS: return FIELD_ARGS;
    default: return -1;
    }
}

// One cell that differs from what the menu shows.
struct Edit {
    int16_t field;
    std::string value;  // UTF-8, line breaks as LF
};

// What one row asks for; record -1 when no game has its folder or path.
struct GamePlan {
    int line;
    int16_t record;
    std::vector<Edit> edits;
    std::string name;  // the folder or path cell of a row without a game
};

// The document and buffers of the editor, reused for every game.
struct EditorBuffers {
    MetadataDocument document;
    char metadata[METADATA_BUFFER_SIZE] = {};
    char output[OUTPUT_BUFFER_SIZE] = {};
};

enum class GameResult { Unchanged, Changed, Refused };

std::string key_of(int16_t field) { return field_info(field).key; }

// The description as the editor keeps it: one line, a line break written \n and a
// backslash \\, which is how the menu reads it back.
std::string escaped_description(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// The value of an edit as the document stores it; false with the reason when the
// editor could not hold it.
bool document_value(const Edit& edit, std::string& value, std::string& reason) {
    const std::string key = key_of(edit.field);
    if (!utf8_to_dos(edit.value, value)) {
        reason = key + " holds a character that DOS (code page 437) cannot show";
        return false;
    }
    if (edit.field == FIELD_DESCRIPTION) {
        value = escaped_description(value);
    } else if (value.find('\n') != std::string::npos) {
        reason = key + " holds a line break; only DESCRIPTION has several lines";
        return false;
    }
    int16_t capacity = MetadataDocument::field_capacity(edit.field);
    if (value.size() > static_cast<size_t>(capacity)) {
        reason = key + " is longer than " + std::to_string(capacity) + " characters";
        return false;
    }
    return true;
}

std::string changed_keys(const MetadataDocument& document) {
    uint8_t flags[FIELD_COUNT];
    changed_flags(document, flags);
    std::string keys;
    for (int16_t i = 0; i < FIELD_COUNT; ++i) {
        if (flags[i] == 0) continue;
        if (!keys.empty()) keys += ", ";
        keys += key_of(i);
    }
    return keys;
}

// Opens the game's METADATA.INI in the editor's document, applies the edits and, when
// write is set, saves it as the editor does. detail is the changed keys or the reason
// of a refusal.
GameResult apply_plan(FileSystem& files, const LauncherPaths& paths, const GameRecord& record,
                      const std::vector<Edit>& edits, EditorBuffers& buffers, bool write,
                      std::string& detail) {
    char folder_path[LauncherPaths::PATH_SIZE];
    paths.game_file_path(record.folder, "", folder_path);
    char metadata_path[LauncherPaths::PATH_SIZE];
    paths.game_file_path(record.folder, "\\METADATA.INI", metadata_path);
    GameFolder folder(&files, folder_path);
    MetadataDocument& document = buffers.document;
    document.clear_document();
    EditWorkspace workspace(&folder, &document, folder_path, buffers.metadata, buffers.output);
    LoadResult load = workspace.open_document();
    // A file that is there but cannot be opened is not a game without one.
    if (load == LOAD_READ_ERROR || (load == LOAD_NEW && files.exists(metadata_path))) {
        detail = "METADATA.INI could not be read";
        return GameResult::Refused;
    }
    if (load == LOAD_TOO_BIG) {
        detail = "METADATA.INI is too big to edit (max 8 KB)";
        return GameResult::Refused;
    }
    for (const Edit& edit : edits) {
        std::string value;
        if (!document_value(edit, value, detail)) return GameResult::Refused;
        if (load == LOAD_OK && value_was_cut(document, edit.field)) {
            detail = key_of(edit.field) + " is longer than " +
                     std::to_string(MetadataDocument::field_capacity(edit.field)) +
                     " characters and can only be changed in a text editor";
            return GameResult::Refused;
        }
        std::memcpy(document.field_text(edit.field), value.c_str(), value.size() + 1);
    }
    if (load == LOAD_OK && !document.is_modified()) return GameResult::Unchanged;
    detail = changed_keys(document);
    if (write && workspace.save_document() == SAVE_FAILED) {
        detail = "METADATA.INI could not be written";
        return GameResult::Refused;
    }
    return GameResult::Changed;
}

std::string upper_text(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = upper_ascii(c);
    return out;
}

std::string without_trailing_slash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The columns of the header row, by cell; false for bad input.
bool read_header(const CsvRow& header, std::vector<int16_t>& columns, CsvError& error) {
    std::vector<bool> seen(CATALOGUE_COLUMN_COUNT, false);
    for (const std::string& cell : header.cells) {
        int16_t column = column_named(cell);
        if (column < 0) {
            error = CsvError{header.line, "unknown column \"" + cell + "\""};
            return false;
        }
        if (seen[column]) {
            error = CsvError{header.line, "the column \"" + std::string(column_name(column)) +
                                              "\" is there twice"};
            return false;
        }
        seen[column] = true;
        columns.push_back(column);
    }
    if (!seen[COLUMN_FOLDER] && !seen[COLUMN_PATH]) {
        error = CsvError{header.line, "no \"folder\" or \"path\" column to find the games by"};
        return false;
    }
    return true;
}

class GameIndex {
public:
    GameIndex(const GameTable& games, const GameHostFolders& hosts) {
        for (int16_t i = 0; i < games.count(); ++i) {
            const GameRecord& record = *games.record_at(i);
            by_folder_[upper_text(record.folder)] = i;
            std::string host = hosts.of(record.folder);
            if (!host.empty()) by_path_[host] = i;
        }
    }
    // The record of a row's folder cell, else of its path cell; -1 for none.
    int16_t find(const std::string* folder, const std::string* path) const {
        if (folder != nullptr && !folder->empty()) {
            std::string dos;
            if (!utf8_to_dos(*folder, dos)) return -1;
            auto found = by_folder_.find(upper_text(dos));
            return found == by_folder_.end() ? -1 : found->second;
        }
        if (path != nullptr && !path->empty()) {
            auto found = by_path_.find(without_trailing_slash(*path));
            return found == by_path_.end() ? -1 : found->second;
        }
        return -1;
    }

private:
    std::unordered_map<std::string, int16_t> by_folder_;
    std::unordered_map<std::string, int16_t> by_path_;
};

// The plans of every row that names a game; false for bad input.
bool plan_rows(const std::vector<CsvRow>& rows, const std::vector<int16_t>& columns,
               const GameTable& games, const GameHostFolders& hosts,
               std::vector<GamePlan>& plans, CsvError& error) {
    GameIndex index(games, hosts);
    std::unordered_map<int16_t, int> line_of_game;
    for (size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        // A spreadsheet saves the empty rows below a table as commas alone.
        bool empty = true;
        for (const std::string& cell : row.cells) empty = empty && cell.empty();
        if (empty) continue;
        const std::string* cells[CATALOGUE_COLUMN_COUNT] = {};
        for (size_t c = 0; c < columns.size(); ++c) cells[columns[c]] = &row.cells[c];
        int16_t record = index.find(cells[COLUMN_FOLDER], cells[COLUMN_PATH]);
        if (record < 0) {
            const std::string* name = cells[COLUMN_FOLDER] != nullptr && !cells[COLUMN_FOLDER]->empty()
                                          ? cells[COLUMN_FOLDER]
                                          : cells[COLUMN_PATH];
            plans.push_back(GamePlan{row.line, -1, {}, name != nullptr ? *name : std::string()});
            continue;
        }
        auto earlier = line_of_game.find(record);
        if (earlier != line_of_game.end()) {
            error = CsvError{row.line, std::string("the game ") + games.record_at(record)->folder +
                                           " is on line " + std::to_string(earlier->second) +
                                           " already"};
            return false;
        }
        line_of_game[record] = row.line;
        GamePlan plan{row.line, record, {}, std::string()};
        std::vector<std::string> shown = catalogue_cells(*games.record_at(record), "");
        for (int16_t column = 0; column < CATALOGUE_COLUMN_COUNT; ++column) {
            int16_t field = field_of_column(column);
            if (field < 0 || cells[column] == nullptr) continue;
            std::string value = plain_line_breaks(*cells[column]);
            if (value != shown[column]) plan.edits.push_back(Edit{field, value});
        }
        plans.push_back(std::move(plan));
    }
    return true;
}

void count_not_found(const GamePlan& plan, ImportOutcome& outcome) {
    ++outcome.not_found;
    outcome.lines.push_back((plan.name.empty() ? std::string("(no folder)") : plan.name) +
                            ": not found (line " + std::to_string(plan.line) + ")");
}

void count_result(GameResult result, const GameRecord& record, const GamePlan& plan,
                  const std::string& detail, ImportOutcome& outcome) {
    std::string folder = dos_to_utf8(record.folder);
    switch (result) {
    case GameResult::Unchanged:
        ++outcome.unchanged;
        break;
    case GameResult::Changed:
        ++outcome.changed;
        outcome.lines.push_back(folder + ": " + detail);
        break;
    case GameResult::Refused:
        ++outcome.refused;
        outcome.lines.push_back(folder + ": refused, " + detail + " (line " +
                                std::to_string(plan.line) + ")");
        break;
    }
}

}  // namespace

std::string ImportOutcome::summary() const {
    return std::to_string(changed) + " changed, " + std::to_string(unchanged) + " unchanged, " +
           std::to_string(not_found) + " not found, " + std::to_string(refused) + " refused";
}

bool value_was_cut(const MetadataDocument& document, int16_t field) {
    if (!document.has_file_text()) return false;
    // The length each value would have uncut, read as load_text reads the lines: the
    // last line of a key wins, DESCRIPTION lines are joined by the two characters \n.
    LineReader reader;
    line_reader_init(reader, document.file_text);
    IniLine line;
    IniLine converted;
    char buffer[DOCUMENT_SCRATCH_SIZE];
    int32_t length = 0;
    while (next_line(reader, line)) {
        if (field_index_as_read(line, buffer, converted) != field) continue;
        if (field != FIELD_DESCRIPTION) {
            length = converted.value_length;
        } else {
            length += (length > 0 ? 2 : 0) + converted.value_length;
        }
    }
    return length > MetadataDocument::field_capacity(field);
}

bool import_catalogue(const std::vector<CsvRow>& rows, FileSystem& files,
                      const LauncherPaths& paths, const GameHostFolders& hosts, bool dry_run,
                      ImportOutcome& outcome, CsvError& error) {
    outcome = ImportOutcome();
    std::vector<int16_t> columns;
    if (rows.empty() || !read_header(rows.front(), columns, error)) return false;

    ReadOnlyFiles reading(files);
    std::unique_ptr<GameTable> games(new GameTable);
    if (!load_catalogue(reading, paths, *games)) {
        error = CsvError{0, "not enough memory for the catalogue"};
        return false;
    }
    std::vector<GamePlan> plans;
    if (!plan_rows(rows, columns, *games, hosts, plans, error)) return false;

    // Every game is checked through the read-only view before the first is written.
    std::unique_ptr<EditorBuffers> buffers(new EditorBuffers);
    std::vector<GameResult> results;
    std::vector<std::string> details;
    for (const GamePlan& plan : plans) {
        std::string detail;
        results.push_back(plan.record < 0 || plan.edits.empty()
                              ? GameResult::Unchanged
                              : apply_plan(reading, paths, *games->record_at(plan.record),
                                           plan.edits, *buffers, false, detail));
        details.push_back(detail);
    }
    bool written = false;
    for (size_t i = 0; i < plans.size(); ++i) {
        if (plans[i].record < 0) {
            count_not_found(plans[i], outcome);
            continue;
        }
        const GameRecord& record = *games->record_at(plans[i].record);
        if (!dry_run && results[i] == GameResult::Changed) {
            results[i] = apply_plan(files, paths, record, plans[i].edits, *buffers, true, details[i]);
            written = true;
        }
        count_result(results[i], record, plans[i], details[i], outcome);
    }
    if (written) {
        GameTable rescanned;
        load_catalogue(files, paths, rescanned);
    }
    return true;
}
