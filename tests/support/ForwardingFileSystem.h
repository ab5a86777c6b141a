// A FileSystem that passes every call on to another one: the base of the test file
// systems that change or count a few of the calls and leave the rest alone. It has no
// folder handles (open_folder fails), so its users see every lookup as a whole path.
#pragma once
#include <cstdint>

#include "foundation/FileSystem.h"

class ForwardingFileSystem : public FileSystem {
public:
    explicit ForwardingFileSystem(FileSystem& inner) : inner_(&inner) {}

    int16_t for_each(const char* pattern, uint16_t mask, DirVisitor& visitor) override {
        return inner_->for_each(pattern, mask, visitor);
    }
    bool find(const char* path, uint16_t mask, DirEntry& out) override {
        return inner_->find(path, mask, out);
    }
    bool exists(const char* path) override { return inner_->exists(path); }
    int16_t open_read(const char* path) override { return inner_->open_read(path); }
    int16_t create(const char* path) override { return inner_->create(path); }
    int16_t read(int16_t handle, void* buffer, uint16_t count) override {
        return inner_->read(handle, buffer, count);
    }
    int16_t write(int16_t handle, const void* buffer, uint16_t count) override {
        return inner_->write(handle, buffer, count);
    }
    bool close(int16_t handle) override { return inner_->close(handle); }
    bool remove(const char* path) override { return inner_->remove(path); }
    bool rename(const char* old_path, const char* new_path) override {
        return inner_->rename(old_path, new_path);
    }
    bool replace(const char* old_path, const char* new_path, const char* backup_path) override {
        return inner_->replace(old_path, new_path, backup_path);
    }
    bool make_dir(const char* path) override { return inner_->make_dir(path); }
    bool remove_dir(const char* path) override { return inner_->remove_dir(path); }
    int16_t clear_attributes(const char* path) override { return inner_->clear_attributes(path); }
    bool long_name(const char* path, char* out, int16_t size) override {
        return inner_->long_name(path, out, size);
    }

protected:
    FileSystem& inner() const noexcept { return *inner_; }

private:
    FileSystem* inner_;
};
