// A FileSystem that passes every call to another one, except the ones a test makes
// fail: creating or writing the files whose path ends in a given name (a full disk
// writes only part), closing them, reading, or renaming.
#pragma once
#include <cstring>
#include <set>
#include <string>

#include "foundation/FileSystem.h"

class FailingFileSystem final : public FileSystem {
public:
    explicit FailingFileSystem(FileSystem& inner) : inner_(inner) {}

    // Which operations fail, for paths ending in `target` (create, write, close, read).
    std::string target = "\\METADATA.$$$";
    bool fail_create = false;
    bool short_write = false;  // writes half the bytes, as a full disk does
    bool fail_close = false;
    bool fail_read = false;
    bool fail_rename = false;
    int creates = 0, removes = 0, renames = 0;

    int16_t for_each(const char* pattern, uint16_t mask, DirVisitor& visitor) override {
        return inner_.for_each(pattern, mask, visitor);
    }
    bool find(const char* path, uint16_t mask, DirEntry& out) override {
        return inner_.find(path, mask, out);
    }
    bool exists(const char* path) override { return inner_.exists(path); }
    int16_t open_read(const char* path) override {
        int16_t handle = inner_.open_read(path);
        if (handle >= 0 && fail_read) reading_.insert(handle);
        return handle;
    }
    int16_t create(const char* path) override {
        ++creates;
        if (fail_create && targeted(path)) return -1;
        int16_t handle = inner_.create(path);
        if (handle >= 0 && targeted(path)) writing_.insert(handle);
        return handle;
    }
    int16_t read(int16_t handle, void* buffer, uint16_t count) override {
        if (reading_.count(handle)) return -5;
        return inner_.read(handle, buffer, count);
    }
    int16_t write(int16_t handle, const void* buffer, uint16_t count) override {
        if (short_write && writing_.count(handle)) return inner_.write(handle, buffer, count / 2);
        return inner_.write(handle, buffer, count);
    }
    bool close(int16_t handle) override {
        bool failing = fail_close && writing_.count(handle);
        writing_.erase(handle);
        reading_.erase(handle);
        return inner_.close(handle) && !failing;
    }
    bool remove(const char* path) override {
        ++removes;
        return inner_.remove(path);
    }
    bool rename(const char* old_path, const char* new_path) override {
        ++renames;
        return !fail_rename && inner_.rename(old_path, new_path);
    }
    bool make_dir(const char* path) override { return inner_.make_dir(path); }
    bool remove_dir(const char* path) override { return inner_.remove_dir(path); }
    int16_t clear_attributes(const char* path) override { return inner_.clear_attributes(path); }

private:
    bool targeted(const char* path) const {
        size_t length = std::strlen(path);
        return length >= target.size() && target == path + length - target.size();
    }

    FileSystem& inner_;
    std::set<int16_t> writing_;
    std::set<int16_t> reading_;
};
