// The games root that zalto hands to the menu: given in DOS form ("\COLLECT",
// "D:\GAMES") or as a host path ("~/dos/COLLECT", "./games"), checked before anything is
// made, so that zalto in the wrong folder leaves nothing behind.
#pragma once
#include <string>
#include <vector>

#include "foundation/linux/files/HostFolders.h"  // is_host_path: a host path or a menu switch
#include "wrapper/DosDrives.h"

struct GamesRoot {
    std::string dos_path;     // as the menu takes it
    std::string host_folder;  // the host folder behind it (or where it would be)
};

// True when word, one of the menu's arguments, is a switch (/A); any other word, a host
// path such as /home/me/dos/COLLECT among them, is a games root.
bool is_menu_switch(const std::string& word);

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
