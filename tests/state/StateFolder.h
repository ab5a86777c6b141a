// Real folders for the user state tests: a fresh temporary folder as drive C:, with
// the launcher's home folder C:\ZALTO\ and the games root C:\COLLECT, the host file
// system on it, and byte-exact access to host files behind the program's back.
// Also builds games in a table by hand.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/linux/files/HostFileSystem.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/LauncherPaths.h"
#include "tests/support/GameFixtures.h"
#include "tests/support/HostDrive.h"

class StateFolder {
public:
    StateFolder();

    // Host path of a path relative to drive C: ("ZALTO/ZALTO.FAV").
    std::string host(const std::string& relative) const { return drive_.host(relative); }
    void put(const std::string& relative, const std::string& bytes) const;
    std::string get(const std::string& relative) const { return drive_.get(relative); }
    bool has(const std::string& relative) const { return drive_.has(relative); }
    // The folder must be new and its parent there.
    void make_folder(const std::string& relative) const;
    // Host permission bits of a file or folder (0444, 0555, 0755, ...).
    void set_mode(const std::string& relative, unsigned mode) const;
    // True when this process can create files in a folder whose write permission was
    // taken away (it can as root, so such tests cannot show anything then).
    bool permissions_bind() const;
    // Every name in the home folder, sorted, to check that no temporary file stays.
    std::string home_listing() const { return drive_.listing("ZALTO"); }

    HostFileSystem& files() { return *files_; }
    const LauncherPaths& paths() const { return paths_; }

private:
    HostDrive drive_;
    std::unique_ptr<HostFileSystem> files_;
    LauncherPaths paths_;
};

using TestTexts = GameTexts;

// Adds a game with a title (the folder when null) and texts; returns its index.
int16_t add_game(GameTable& table, const char* folder, const char* title = nullptr,
                 const TestTexts& texts = {});

// A 16-bit value as two little-endian bytes.
std::string le16(uint16_t value);
// A ZALTO.STA record.
std::string stat_record(const std::string& folder, uint16_t count, uint16_t date);
// A DOS packed date.
constexpr uint16_t dos_date(int year, int month, int day) {
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
