// Host folders read the way the DOS view shows them: the names a folder lists, the
// DOS path under which the names of FolderNames show a host path, and the rule that
// tells a host path typed on a command line from a DOS path or a switch.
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

// True for a command-line word that names a host path rather than a switch or a DOS
// path. The programs' own switches are a '/' and one letter ("/A", "/B"); any longer word
// that starts with '/' is a host path ("/games", "/home/me/dos"), and so is a word that
// holds a '/' after its first character, ".", "..", or one that starts with "./", "../"
// or "~". Never a word with a drive ("D:/GAMES").
bool is_host_path(const std::string& word);

// The absolute host path without symbolic links of a host path typed by hand, with a
// leading "~" read as $HOME. False, real unchanged, when it does not exist.
bool real_host_path(const std::string& word, std::string& real);
