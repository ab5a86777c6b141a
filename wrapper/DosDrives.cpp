#include "wrapper/DosDrives.h"

#include <cstdlib>

#include "foundation/linux/files/DriveTable.h"
#include "foundation/linux/files/HostFolders.h"

namespace {

const std::string NO_FOLDER;

int index_of(char letter) noexcept {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < DosDrives::FIRST || letter > DosDrives::LAST) return -1;
    return letter - 'A';
}

std::string variable_name(char letter) { return std::string("ZALTO_DRIVE_") + letter; }

}  // namespace

bool DosDrives::set(char letter, const std::string& folder, std::string& error) {
    int index = index_of(letter);
    if (index < 0) {
        error = std::string("drive letter ") + letter + " cannot be used (C to Y)";
        return false;
    }
    char* real = realpath(folder.c_str(), nullptr);
    bool is_dir = real != nullptr && is_host_folder(real);
    if (!is_dir) {
        std::free(real);
        error = "not a folder: " + folder;
        return false;
    }
    folders_[index] = real;
    std::free(real);
    return true;
}

bool DosDrives::has(char letter) const noexcept {
    int index = index_of(letter);
    return index >= 0 && !folders_[index].empty();
}

const std::string& DosDrives::folder(char letter) const noexcept {
    int index = index_of(letter);
    return index < 0 ? NO_FOLDER : folders_[index];
}

char DosDrives::free_letter() const noexcept {
    for (char letter = LAST; letter >= FIRST; --letter) {
        if (!has(letter)) return letter;
    }
    return 0;
}

void DosDrives::export_to_environment() const {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::string name = variable_name(letter);
        if (has(letter)) {
            setenv(name.c_str(), folder(letter).c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
}

char DosDrives::drive_of(const std::string& host_path) const noexcept {
    char best = 0;
    size_t best_length = 0;
    for (char letter = FIRST; letter <= LAST; ++letter) {
        const std::string& root = folder(letter);
        if (root.empty() || !lies_within(host_path, root)) continue;
        if (best == 0 || root.size() > best_length) {
            best = letter;
            best_length = root.size();
        }
    }
    return best;
}
