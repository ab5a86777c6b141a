#include "foundation/linux/files/HostFolders.h"

#include <dirent.h>
#include <sys/stat.h>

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
        FolderNames names(host_names_of(join_host_path(top, below, i)));
        const FolderName* entry = names.find_host(below[i]);
        if (entry == nullptr) return false;
        path += std::string("\\") + entry->dos;
    }
    dos_path = below.empty() ? path + "\\" : path;
    return true;
}
