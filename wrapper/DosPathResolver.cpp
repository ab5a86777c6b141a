#include "wrapper/DosPathResolver.h"

#include <vector>

#include "foundation/linux/files/DosNames.h"
#include "foundation/linux/files/DriveTable.h"
#include "foundation/linux/files/FolderNames.h"
#include "foundation/linux/files/HostFolders.h"

namespace {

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
        FolderNames names(host_names_of(join_host_path(root, host, host.size())));
        const FolderName* entry = names.find(element);
        if (entry == nullptr) return false;
        same = same && shown_as_is(names, *entry);
        host.push_back(entry->host);
    }
    out.host_path = join_host_path(root, host, host.size());
    out.same_in_emulator = same;
    return true;
}

bool DosPathResolver::dos_path_of(const std::string& host_path, std::string& dos_path) const {
    char drive = drives_.drive_of(host_path);
    if (drive == 0) return false;
    const std::string& root = drives_.folder(drive);
    return dos_path_below(drive, root, path_elements(host_path.substr(root.size())), dos_path);
}
