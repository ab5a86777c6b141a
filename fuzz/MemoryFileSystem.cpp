#include "fuzz/MemoryFileSystem.h"

#include <algorithm>
#include <cstring>

namespace {

std::string key_of(const std::string& path) {
    std::string key = path;
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

std::string parent_of(const std::string& key) {
    size_t slash = key.rfind('\\');
    return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

}  // namespace

void MemoryFileSystem::stamp(Node& node) {
    ++clock_;
    node.time = static_cast<uint16_t>(clock_ & 0xFFFF);
    node.date = static_cast<uint16_t>(0x2100 + (clock_ >> 16));
}

bool MemoryFileSystem::parent_is_folder(const std::string& key) const {
    std::string parent = parent_of(key);
    if (parent.size() <= 2) return true;  // "C:" is the top of the drive
    auto it = nodes_.find(parent);
    return it != nodes_.end() && it->second.folder;
}

MemoryFileSystem::Node* MemoryFileSystem::node(const std::string& path) {
    auto it = nodes_.find(key_of(path));
    return it == nodes_.end() ? nullptr : &it->second;
}

void MemoryFileSystem::put_file(const std::string& path, const std::string& bytes) {
    Node& n = nodes_[key_of(path)];
    n.folder = false;
    n.bytes = bytes;
    stamp(n);
}

void MemoryFileSystem::put_folder(const std::string& path) {
    Node& n = nodes_[key_of(path)];
    n.folder = true;
    n.bytes.clear();
    stamp(n);
}

bool MemoryFileSystem::get_file(const std::string& path, std::string& bytes) const {
    auto it = nodes_.find(key_of(path));
    if (it == nodes_.end() || it->second.folder) return false;
    bytes = it->second.bytes;
    return true;
}

int16_t MemoryFileSystem::for_each(const char* pattern, uint16_t mask, DirVisitor& visitor) {
    std::string key = key_of(pattern);
    if (key.size() < 4 || key.compare(key.size() - 4, 4, "\\*.*") != 0)
        return dos_error::PATH_NOT_FOUND;
    std::string folder = key.substr(0, key.size() - 3);  // keeps the backslash
    int16_t found = 0;
    // Collected first: a visitor may change the disk.
    std::vector<DirEntry> entries;
    for (const auto& item : nodes_) {
        const std::string& path = item.first;
        if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) continue;
        std::string name = path.substr(folder.size());
        if (name.find('\\') != std::string::npos || name.size() > 12) continue;
        if (item.second.folder && (mask & dos_attr::DIRECTORY) == 0) continue;
        DirEntry entry;
        std::memcpy(entry.name, name.c_str(), name.size() + 1);
        entry.attributes = item.second.folder ? dos_attr::DIRECTORY : dos_attr::ARCHIVE;
        entry.time = item.second.time;
        entry.date = item.second.date;
        entry.size = static_cast<uint32_t>(item.second.bytes.size());
        entries.push_back(entry);
    }
    for (const DirEntry& entry : entries) {
        found = 1;
        if (!visitor.visit(entry)) break;
    }
    return found ? 0 : dos_error::NO_MORE_FILES;
}

bool MemoryFileSystem::find(const char* path, uint16_t mask, DirEntry& out) {
    std::string key = key_of(path);
    Node* n = node(key);
    if (n == nullptr || (n->folder && (mask & dos_attr::DIRECTORY) == 0)) return false;
    std::string name = key.substr(parent_of(key).size() + 1);
    if (name.size() > 12) return false;
    out = DirEntry();
    std::memcpy(out.name, name.c_str(), name.size() + 1);
    out.attributes = n->folder ? dos_attr::DIRECTORY : dos_attr::ARCHIVE;
    out.time = n->time;
    out.date = n->date;
    out.size = static_cast<uint32_t>(n->bytes.size());
    return true;
}

bool MemoryFileSystem::exists(const char* path) {
    Node* n = node(path);
    return n != nullptr && !n->folder;
}

int16_t MemoryFileSystem::open_read(const char* path) {
    Node* n = node(path);
    if (n == nullptr || n->folder) return -dos_error::FILE_NOT_FOUND;
    for (size_t h = 0; h < handles_.size(); ++h) {
        if (handles_[h].path.empty()) {
            handles_[h] = Handle{key_of(path), 0};
            return static_cast<int16_t>(h + 5);
        }
    }
    handles_.push_back(Handle{key_of(path), 0});
    return static_cast<int16_t>(handles_.size() - 1 + 5);
}

int16_t MemoryFileSystem::create(const char* path) {
    std::string key = key_of(path);
    Node* n = node(key);
    if ((n != nullptr && n->folder) || !parent_is_folder(key)) return -dos_error::PATH_NOT_FOUND;
    put_file(key, "");
    return open_read(path);
}

int16_t MemoryFileSystem::read(int16_t handle, void* buffer, uint16_t count) {
    size_t h = static_cast<size_t>(handle - 5);
    if (handle < 5 || h >= handles_.size() || handles_[h].path.empty()) return -6;
    Node* n = node(handles_[h].path);
    if (n == nullptr) return -6;
    size_t position = handles_[h].position;
    size_t left = position < n->bytes.size() ? n->bytes.size() - position : 0;
    size_t part = count < left ? count : left;
    if (part > 32767) part = 32767;
    std::memcpy(buffer, n->bytes.data() + position, part);
    handles_[h].position = position + part;
    return static_cast<int16_t>(part);
}

int16_t MemoryFileSystem::write(int16_t handle, const void* buffer, uint16_t count) {
    size_t h = static_cast<size_t>(handle - 5);
    if (handle < 5 || h >= handles_.size() || handles_[h].path.empty()) return -6;
    Node* n = node(handles_[h].path);
    if (n == nullptr) return -6;
    size_t part = count > 32767 ? 32767 : count;
    size_t position = handles_[h].position;
    if (n->bytes.size() < position + part) n->bytes.resize(position + part);
    n->bytes.replace(position, part, static_cast<const char*>(buffer), part);
    handles_[h].position = position + part;
    stamp(*n);
    return static_cast<int16_t>(part);
}

bool MemoryFileSystem::close(int16_t handle) {
    size_t h = static_cast<size_t>(handle - 5);
    if (handle < 5 || h >= handles_.size() || handles_[h].path.empty()) return false;
    handles_[h].path.clear();
    return true;
}

bool MemoryFileSystem::remove(const char* path) {
    auto it = nodes_.find(key_of(path));
    if (it == nodes_.end() || it->second.folder) return false;
    nodes_.erase(it);
    return true;
}

bool MemoryFileSystem::rename(const char* old_path, const char* new_path) {
    std::string from = key_of(old_path);
    std::string to = key_of(new_path);
    auto it = nodes_.find(from);
    if (it == nodes_.end() || it->second.folder || nodes_.count(to) != 0 || !parent_is_folder(to))
        return false;
    Node moved = it->second;
    nodes_.erase(it);
    nodes_[to] = moved;
    for (Handle& handle : handles_)
        if (handle.path == from) handle.path = to;
    return true;
}

bool MemoryFileSystem::make_dir(const char* path) {
    std::string key = key_of(path);
    if (nodes_.count(key) != 0 || !parent_is_folder(key)) return false;
    put_folder(key);
    return true;
}

bool MemoryFileSystem::remove_dir(const char* path) {
    std::string key = key_of(path);
    auto it = nodes_.find(key);
    if (it == nodes_.end() || !it->second.folder) return false;
    auto child = nodes_.lower_bound(key + "\\");
    if (child != nodes_.end() && child->first.compare(0, key.size() + 1, key + "\\") == 0)
        return false;
    nodes_.erase(it);
    return true;
}

int16_t MemoryFileSystem::clear_attributes(const char* path) {
    return node(path) != nullptr ? 0 : dos_error::FILE_NOT_FOUND;
}

bool MemoryFileSystem::long_name(const char* path, char* out, int16_t size) {
    DirEntry entry;
    if (size < 1 || !find(path, dos_attr::DIRECTORY, entry)) return false;
    const size_t length = std::min(std::strlen(entry.name), static_cast<size_t>(size - 1));
    std::memcpy(out, entry.name, length);
    out[length] = '\0';
    return true;
}
