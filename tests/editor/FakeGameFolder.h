// A game folder held in memory, for tests of the workspace and the form: its
// METADATA.INI (or none), NAME.TXT (or none), its program files, and every text that
// replace_metadata was given. Saving can be made to fail.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editor/GameFolder.h"

class FakeGameFolder final : public GameFolder {
public:
    FakeGameFolder() : GameFolder(nullptr, "") {}

    bool folder_exists() override { return exists; }
    LoadResult read_metadata(char* buffer, int16_t capacity) override {
        if (!has_metadata) return LOAD_NEW;
        if (metadata.size() >= static_cast<size_t>(capacity - 1)) return LOAD_TOO_BIG;
        std::memcpy(buffer, metadata.data(), metadata.size());
        buffer[metadata.size()] = '\0';
        return LOAD_OK;
    }
    int16_t read_name_file(char* buffer, int16_t capacity) override {
        if (!has_name_file) return -1;
        size_t length = std::min(name_file.size(), static_cast<size_t>(capacity - 1));
        std::memcpy(buffer, name_file.data(), length);
        buffer[length] = '\0';
        return static_cast<int16_t>(length);
    }
    void list_executables(ExecutableList& list) override {
        list.clear_list();
        for (const std::string& name : programs) list.add_executable(name.c_str());
    }
    bool long_name(char* out, int16_t size) override {
        if (folder_long_name.empty() || size < 1) return false;
        const size_t length = std::min(folder_long_name.size(), static_cast<size_t>(size - 1));
        std::memcpy(out, folder_long_name.data(), length);
        out[length] = '\0';
        return true;
    }
    bool replace_metadata(const char* text, int16_t length) override {
        ++attempts;
        if (fail_writes) return false;
        written.emplace_back(text, static_cast<size_t>(length));
        return true;
    }

    bool exists = true;
    bool has_metadata = false;
    std::string metadata;
    bool has_name_file = false;
    std::string name_file;
    std::vector<std::string> programs;
    std::string folder_long_name;  // "": the folder has no long name to give
    bool fail_writes = false;
    int attempts = 0;
    std::vector<std::string> written;
};
