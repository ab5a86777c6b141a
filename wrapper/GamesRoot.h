// The games root that zalto hands to the menu: given in DOS form ("\COLLECT",
// "D:\GAMES") or as a host path ("~/dos/COLLECT", "./games"), checked before anything is
// made, so that zalto in the wrong folder leaves nothing behind.
#pragma once
#include <string>
#include <vector>

#include "wrapper/DosDrives.h"

// True for a command-line word that names a host folder rather than a menu switch or a
// DOS path: it holds a '/' after its first character, or it is "." or "..", or it
// starts with "./", "../" or "~"; never a word with a drive ("D:/GAMES").
bool is_host_path(const std::string& word);

struct GamesRoot {
    std::string dos_path;     // as the menu takes it
    std::string host_folder;  // the host folder behind it (or where it would be)
};

// Finds the games root among menu_args (the last word that is not a switch, as the menu
// reads them), else fallback (from the settings file; may be empty), else \COLLECT, on
// start_drive when it names no drive. A host path inside a drive becomes the DOS path
// there; any other becomes a drive of its own (the highest free letter, added to
// drives). menu_args then holds the DOS path in place of the host path (or at its end
// for the fallback). False with a message naming the host folder when the games root
// does not exist or holds no game folder.
bool settle_games_root(DosDrives& drives, std::vector<std::string>& menu_args,
                       const std::string& fallback, char start_drive, GamesRoot& root,
                       std::string& error);
