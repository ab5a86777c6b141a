// Host folders read the way the DOS view shows them: the names a folder lists, and the
// DOS path under which the names of FolderNames show a host path.
#pragma once
#include <string>
#include <vector>

// Every entry of folder but "." and "..", in the order the host lists them; empty when
// the folder cannot be read.
std::vector<std::string> host_names_of(const std::string& folder);

// True when path names a folder (after following symbolic links).
bool is_host_folder(const std::string& path);

// The DOS path ("D:\GAMES\KEEN~1") of the host path that is top followed by the host
// names of below, on the drive letter whose folder is top: each name as FolderNames shows
// it among the entries of its folder, "D:\" when below is empty. False, dos_path
// unchanged, when a name is not in its folder.
bool dos_path_below(char letter, const std::string& top, const std::vector<std::string>& below,
                    std::string& dos_path);
