// ZALTO.FAV, the favorite games: a text file of folder names. Reading accepts any
// bytes of 0x20 or less (spaces, tabs, line ends, Ctrl-Z, NUL) between the names and
// uses the first 12 bytes of a longer name; writing gives one name per line, ended by
// CR LF, in the order of the catalogue's current sort order.
#pragma once
#include <cstdint>

#include "foundation/FileSystem.h"
#include "launcher/catalogue/GameTable.h"
#include "launcher/catalogue/LauncherPaths.h"
#include "launcher/state/StateFile.h"

class Favorites {
public:
    // Keeps the file system (not owned); the paths are used only here, to build the
    // path of ZALTO.FAV and its temporary file in the home folder.
    Favorites(FileSystem& files, const LauncherPaths& paths) noexcept;
    virtual ~Favorites() = default;

    // Sets FAVORITE on every game the file names (folder names matched without
    // case); never clears a flag. A missing or unreadable file marks nothing; names
    // of games that are not in the catalogue are dropped at the next save.
    virtual void load(GameTable& games);
    // Writes the folder names of all favorites; none give an empty file. False when
    // the file could not be written completely: the old file then stays as it was.
    virtual bool save(const GameTable& games);

    const char* path() const noexcept { return paths_.path; }

private:
    FileSystem* files_;
    StateFilePaths paths_;
};
