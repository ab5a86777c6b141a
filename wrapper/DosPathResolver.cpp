#include "wrapper/DosPathResolver.h"

#include <dirent.h>

#include <vector>

#include "foundation/linux/files/DosNames.h"
#include "foundation/linux/files/FolderNames.h"

namespace {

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

std::vector<std::string> path_elements(const std::string& text) {
    std::vector<std::string> elements;
    std::string current;
    for (char c : text) {
        if (c == '\\' || c == '/') {
            if (!current.empty()) elements.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) elements.push_back(current);
    return elements;
}

// dosbox looks a name with '~' up among its own aliases first, so a host folder that
// is really called KEEN~1 could lead to another folder there.
bool shown_as_is(const FolderNames& names, const FolderName& entry) {
    if (dos_names::upper(entry.host) != entry.dos) return false;
    if (std::string(entry.dos).find('~') != std::string::npos) return false;
    for (const FolderName& other : names.names()) {
        if (&other != &entry && dos_names::upper(other.host) == entry.dos) return false;
    }
    return true;
}

std::string join(const std::string& root, const std::vector<std::string>& names) {
    std::string path = root;
    for (const std::string& name : names) {
        if (path.empty() || path.back() != '/') path += '/';
        path += name;
    }
    return path;
}

}  // namespace

bool DosPathResolver::resolve(const std::string& dos_path, HostPlace& out) const {
    if (dos_path.size() < 2 || dos_path[1] != ':' || !drives_.has(dos_path[0])) return false;
    const std::string& root = drives_.folder(dos_path[0]);
    std::vector<std::string> host;
    bool same = true;
    for (const std::string& element : path_elements(dos_path.substr(2))) {
        if (element == ".") continue;
        if (element == "..") {
            if (!host.empty()) host.pop_back();
            continue;
        }
        FolderNames names(host_names_of(join(root, host)));
        const FolderName* entry = names.find(element);
        if (entry == nullptr) return false;
        same = same && shown_as_is(names, *entry);
        host.push_back(entry->host);
    }
    out.host_path = join(root, host);
    out.same_in_emulator = same;
    return true;
}
