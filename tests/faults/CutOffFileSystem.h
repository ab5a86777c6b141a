// A FileSystem on which the program stops dead after a number of calls that change the
// disk, as when it is killed or the power goes: from then on create, write, remove and
// rename and replace do nothing and fail, and close only lets go of the handle. What the disk then
// holds is what the next start finds.
#pragma once
#include <cstdint>

#include "tests/support/ForwardingFileSystem.h"

class CutOffFileSystem final : public ForwardingFileSystem {
public:
    // calls: how many changing calls (create, write, close, remove, rename, replace) still happen.
    CutOffFileSystem(FileSystem& inner, int calls) : ForwardingFileSystem(inner), left_(calls) {}

    bool cut() const noexcept { return left_ < 0; }

    int16_t create(const char* path) override { return go_on() ? inner().create(path) : -1; }
    int16_t write(int16_t handle, const void* buffer, uint16_t count) override {
        return go_on() ? inner().write(handle, buffer, count) : -1;
    }
    bool close(int16_t handle) override {
        bool alive = go_on();
        return inner().close(handle) && alive;
    }
    bool remove(const char* path) override { return go_on() && inner().remove(path); }
    bool rename(const char* old_path, const char* new_path) override {
        return go_on() && inner().rename(old_path, new_path);
    }
    bool replace(const char* old_path, const char* new_path, const char* backup_path) override {
        return go_on() && inner().replace(old_path, new_path, backup_path);
    }
    bool make_dir(const char* path) override { return go_on() && inner().make_dir(path); }
    bool remove_dir(const char* path) override { return go_on() && inner().remove_dir(path); }
    int16_t clear_attributes(const char* path) override {
        return go_on() ? inner().clear_attributes(path) : dos_error::ACCESS_DENIED;
    }

private:
    bool go_on() noexcept { return --left_ >= 0; }

    int left_;
};
