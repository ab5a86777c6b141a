// A whole disk in memory for the fuzz targets: files and folders by their upper-case
// DOS path, handles into a small table, and a stamp that changes with every write.
// Only the patterns the programs use are understood: "<folder>\*.*" and plain paths.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/FileSystem.h"

class MemoryFileSystem final : public FileSystem {
public:
    struct Node {
        bool folder = false;
        std::string bytes;
        uint16_t time = 0;
        uint16_t date = 0;
    };

    // Puts a file (its folders must exist) or a folder in place, stamped anew.
    void put_file(const std::string& path, const std::string& bytes);
    void put_folder(const std::string& path);
    // The bytes of a file; false when there is none.
    bool get_file(const std::string& path, std::string& bytes) const;

    int16_t for_each(const char* pattern, uint16_t mask, DirVisitor& visitor) override;
    bool find(const char* path, uint16_t mask, DirEntry& out) override;
    bool exists(const char* path) override;
    int16_t open_read(const char* path) override;
    int16_t create(const char* path) override;
    int16_t read(int16_t handle, void* buffer, uint16_t count) override;
    int16_t write(int16_t handle, const void* buffer, uint16_t count) override;
    bool close(int16_t handle) override;
    bool remove(const char* path) override;
    bool rename(const char* old_path, const char* new_path) override;
    bool make_dir(const char* path) override;
    bool remove_dir(const char* path) override;
    int16_t clear_attributes(const char* path) override;
    // The disk knows 8.3 names only: the name as find gives it.
    bool long_name(const char* path, char* out, int16_t size) override;

private:
    struct Handle {
        std::string path;  // empty: free slot
        size_t position = 0;
    };
    Node* node(const std::string& path);
    bool parent_is_folder(const std::string& key) const;
    void stamp(Node& node);

    std::map<std::string, Node> nodes_;
    std::vector<Handle> handles_;
    uint32_t clock_ = 0;
};
