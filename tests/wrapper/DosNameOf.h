// The DOS name under which the host folder layer shows host_name of host_folder.
#pragma once
#include <dirent.h>

#include <string>
#include <vector>

#include "foundation/linux/files/FolderNames.h"

inline std::string dos_name_in(const std::string& host_folder, const std::string& host_name) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(host_folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    FolderNames folder(names);
    const FolderName* entry = folder.find_host(host_name);
    return entry != nullptr ? entry->dos : "";
}
