// A FileSystem on which the program stops dead after a number of calls that change the
// disk, as when it is killed or the power goes: from then on create, write, remove and
// rename do nothing and fail, and close only lets go of the handle. What the disk then
// holds is what the next start finds.
#pragma once
#include <cstdint>

#include "foundation/FileSystem.h"

class CutOffFileSystem final : public FileSystem {
public:
    // calls: how many changing calls (create, write, close, remove, rename) still happen.
    CutOffFileSystem(FileSystem& inner, int calls) : inner_(&inner), left_(calls) {}

    bool cut() const noexcept { return left_ < 0; }

    int16_t for_each(const char* pattern, uint16_t mask, DirVisitor& visitor) override {
        return inner_->for_each(pattern, mask, visitor);
    }
    bool find(const char* path, uint16_t mask, DirEntry& out) override {
        return inner_->find(path, mask, out);
    }
    bool exists(const char* path) override { return inner_->exists(path); }
    int16_t open_read(const char* path) override { return inner_->open_read(path); }
    int16_t create(const char* path) override { return go_on() ? inner_->create(path) : -1; }
    int16_t read(int16_t handle, void* buffer, uint16_t count) override {
        return inner_->read(handle, buffer, count);
    }
    int16_t write(int16_t handle, const void* buffer, uint16_t count) override {
        return go_on() ? inner_->write(handle, buffer, count) : -1;
    }
    bool close(int16_t handle) override {
        bool alive = go_on();
        return inner_->close(handle) && alive;
    }
    bool remove(const char* path) override { return go_on() && inner_->remove(path); }
    bool rename(const char* old_path, const char* new_path) override {
        return go_on() && inner_->rename(old_path, new_path);
    }
    bool make_dir(const char* path) override { return go_on() && inner_->make_dir(path); }
    bool remove_dir(const char* path) override { return go_on() && inner_->remove_dir(path); }
    int16_t clear_attributes(const char* path) override {
        return go_on() ? inner_->clear_attributes(path) : dos_error::ACCESS_DENIED;
    }

private:
    bool go_on() noexcept { return --left_ >= 0; }

    FileSystem* inner_;
    int left_;
};
