// A games collection on a real temporary folder for the catalogue tests: the launcher's
// drive, whose files are put with an old modification time, and a file system for the
// code under test that counts what it opens, creates and renames, and can refuse to open
// chosen files or fail writes.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/FileSystem.h"
#include "launcher/catalogue/StatusBox.h"
#include "tests/support/ForwardingFileSystem.h"
#include "tests/support/LauncherDrive.h"

class RecordingStatusBox final : public StatusBox {
public:
    void show(const char* text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};

// Forwards to the host file system and counts opens and creates by file name.
class CountingFileSystem final : public ForwardingFileSystem {
public:
    explicit CountingFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}

    int16_t open_read(const char* path) override {
        opened.push_back(path);
        if (refused.count(path) != 0) return -1;
        return inner().open_read(path);
    }
    // The folder handles of the host, with every open counted by its whole path.
    int16_t open_folder(const char* path) override {
        const int16_t handle = inner().open_folder(path);
        if (handle >= 0) folders[handle] = path;
        return handle;
    }
    bool find_in(int16_t folder, const char* name, uint16_t mask, DirEntry& out) override {
        return inner().find_in(folder, name, mask, out);
    }
    int16_t open_read_in(int16_t folder, const char* name, DirEntry& stamp) override {
        const std::string path = folders[folder] + "\\" + name;
        opened.push_back(path);
        if (refused.count(path) != 0) return -1;
        return inner().open_read_in(folder, name, stamp);
    }
    int16_t create(const char* path) override {
        created.push_back(path);
        return inner().create(path);
    }
    int16_t write(int16_t handle, const void* buffer, uint16_t count) override {
        if (writes_left == 0) return -1;
        if (writes_left > 0) --writes_left;
        return inner().write(handle, buffer, count);
    }
    bool rename(const char* old_path, const char* new_path) override {
        renamed.push_back(new_path);
        return inner().rename(old_path, new_path);
    }
    bool replace(const char* old_path, const char* new_path, const char* backup_path) override {
        renamed.push_back(new_path);
        return inner().replace(old_path, new_path, backup_path);
    }

    // How many opened paths end with suffix ("METADATA.INI").
    int count_opened(const std::string& suffix) const {
        int n = 0;
        for (const std::string& path : opened) n += ends_with(path, suffix) ? 1 : 0;
        return n;
    }
    bool opened_path(const std::string& path) const {
        for (const std::string& p : opened) {
            if (p == path) return true;
        }
        return false;
    }
    void clear_counts() {
        opened.clear();
        created.clear();
        renamed.clear();
    }

    std::vector<std::string> opened;
    std::vector<std::string> created;
    std::vector<std::string> renamed;  // the new names of renames and replaces
    int writes_left = -1;              // writes that still succeed; -1 for all
    std::set<std::string> refused;
    std::map<int16_t, std::string> folders;  // the path of each folder handle

private:
    static bool ends_with(const std::string& s, const std::string& suffix) {
        return s.size() >= suffix.size() &&
               s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
};

// The launcher's drive with the counting file system over it.
class CatalogueFolder : public LauncherDrive {
public:
    CatalogueFolder() : LauncherDrive("zalto-catalogue"), counted(files()) {
        stamp_puts(600000000);
    }

    // The game folders in the order the file system lists them.
    std::vector<std::string> game_folders() {
        struct Collect final : DirVisitor {
            std::vector<std::string> names;
            bool visit(const DirEntry& entry) override {
                if ((entry.attributes & dos_attr::DIRECTORY) != 0 && entry.name[0] != '.')
                    names.emplace_back(entry.name);
                return true;
            }
        } collect;
        files().for_each("C:\\COLLECT\\*.*", dos_attr::DIRECTORY, collect);
        return collect.names;
    }

    CountingFileSystem counted;
};
