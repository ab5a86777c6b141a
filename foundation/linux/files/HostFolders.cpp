/*
 * Links host folders with their DOS view and sorts out paths typed by hand. dos_path_below lists
 * each folder on the way with host_names_of and lets FolderNames pick the DOS names. is_host_path
 * judges a word by its spelling alone, without touching the disk, while real_host_path asks the
 * host and needs the path to exist.
 */
#include "foundation/linux/files/HostFolders.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>

#include "foundation/linux/files/DriveTable.h"
#include "foundation/linux/files/FolderNames.h"

std::vector<std::string> host_names_of(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

bool is_host_folder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool dos_path_below(char letter, const std::string& top, const std::vector<std::string>& below,
                    std::string& dos_path) {
    std::string path = std::string(1, letter) + ":";
    for (size_t i = 0; i < below.size(); ++i) {
        // Joins top with the first i names, the folder that should hold below[i]. Its map is built
        // anew at each level, without a cache.
        FolderNames names(host_names_of(join_host_path(top, below, i)));
        const FolderName* entry = names.find_host(below[i]);
        if (entry == nullptr) return false;
        path += std::string("\\") + entry->dos;
    }
    dos_path = below.empty() ? path + "\\" : path;
    return true;
}

bool is_host_path(const std::string& word) {
    // "D:/GAMES" is a DOS path written with slashes.
    if (word.size() >= 2 && word[1] == ':') return false;
    if (word.empty()) return false;
    if (word[0] == '/')
        return word.size() != 2 || std::isalpha(static_cast<unsigned char>(word[1])) == 0;
    if (word == "." || word == ".." || word.compare(0, 2, "./") == 0 ||
        word.compare(0, 3, "../") == 0 || word[0] == '~')
        return true;
    return word.find('/', 1) != std::string::npos;
}

bool real_host_path(const std::string& word, std::string& real) {
    std::string path = word;
    const char* home = std::getenv("HOME");
    if ((path == "~" || path.compare(0, 2, "~/") == 0) && home != nullptr)
        path = home + path.substr(1);
    // Given a null buffer, realpath allocates the result, which is freed below once copied.
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return false;
    real = resolved;
    std::free(resolved);
    return true;
}
