// A games collection on a real temporary folder for the catalogue tests: the folder is
// drive C: of a HostFileSystem, with the launcher's home in C:\ZALTO\ and the games
// root C:\COLLECT. The file system seen by the code under test counts what it opens,
// creates and renames, and can refuse to open chosen files or fail writes.
#pragma once
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/FileSystem.h"
#include "foundation/linux/files/HostFileSystem.h"
#include "launcher/catalogue/LauncherPaths.h"
#include "launcher/catalogue/StatusBox.h"
#include "tests/support/ForwardingFileSystem.h"
#include "tests/support/HostDrive.h"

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
        return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
};

class CatalogueFolder {
    HostDrive drive_{"zalto-catalogue"};  // made first and removed last

public:
    CatalogueFolder() : root(drive_.root()) {
        drive_.make_folder("ZALTO");
        drive_.make_folder("COLLECT");
        DriveTable drives;
        drives.set('C', root);
        host = std::make_unique<HostFileSystem>(drives);
        files = std::make_unique<CountingFileSystem>(*host);
        paths.games_drive = paths.start_drive = 'C';
        paths.set_home_folder("C:\\ZALTO\\ZALTO.EXE");
        paths.set_games_root("C:\\COLLECT");
    }
    CatalogueFolder(const CatalogueFolder&) = delete;
    CatalogueFolder& operator=(const CatalogueFolder&) = delete;

    std::string game_dir(const std::string& folder) const { return root + "/COLLECT/" + folder; }
    std::string index_host_path() const { return root + "/ZALTO/ZALTO.IDX"; }

    void add_folder(const std::string& folder) { std::filesystem::create_directories(game_dir(folder)); }

    // Writes a file of the game folder (making the folder) with a chosen modification
    // time, so that stamps differ even within the two seconds of a DOS time.
    void write_game_file(const std::string& folder, const std::string& name,
                         const std::string& content, time_t mtime = 600000000) {
        add_folder(folder);
        write_host_file(game_dir(folder) + "/" + name, content, mtime);
    }

    static void write_host_file(const std::string& path, const std::string& content,
                                time_t mtime = 600000000) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(content.data(), static_cast<std::streamsize>(content.size()));
        }
        struct utimbuf times = {mtime, mtime};
        utime(path.c_str(), &times);
    }

    static std::string read_host_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The game folders in the order the file system lists them.
    std::vector<std::string> listing() {
        struct Collect final : DirVisitor {
            std::vector<std::string> names;
            bool visit(const DirEntry& entry) override {
                if ((entry.attributes & dos_attr::DIRECTORY) != 0 && entry.name[0] != '.') names.emplace_back(entry.name);
                return true;
            }
        } collect;
        host->for_each("C:\\COLLECT\\*.*", dos_attr::DIRECTORY, collect);
        return collect.names;
    }

    std::string root;
    std::unique_ptr<HostFileSystem> host;
    std::unique_ptr<CountingFileSystem> files;
    LauncherPaths paths;
};
