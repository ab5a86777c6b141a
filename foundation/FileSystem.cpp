#include "foundation/FileSystem.h"

// The file is read to capacity or its end: a host read may return less than asked
// before the end of a file.
int16_t read_file(FileSystem& fs, const char* path, void* buffer, int16_t capacity) {
    const int16_t handle = fs.open_read(path);
    if (handle < 0) return -1;
    char* const bytes = static_cast<char*>(buffer);
    int16_t total = 0;
    while (total < capacity) {
        const int16_t got = fs.read(handle, bytes + total, static_cast<uint16_t>(capacity - total));
        if (got < 0) {
            total = got;
            break;
        }
        if (got == 0) break;
        total = static_cast<int16_t>(total + got);
    }
    fs.close(handle);
    return total;
}

int16_t read_text_file(FileSystem& fs, const char* path, char* buffer, int16_t size) {
    if (size <= 0) return -1;
    const int16_t got = read_file(fs, path, buffer, static_cast<int16_t>(size - 1));
    if (got >= 0) buffer[got] = '\0';
    return got;
}

// Writes in pieces until every byte is out: one write could report at most 32767 bytes
// in its signed 16-bit count.
bool write_file(FileSystem& fs, const char* path, const void* data, uint16_t length) {
    const int16_t handle = fs.create(path);
    if (handle < 0) return false;
    const char* const bytes = static_cast<const char*>(data);
    uint16_t done = 0;
    bool ok = true;
    while (ok && done < length) {
        const int16_t put = fs.write(handle, bytes + done, static_cast<uint16_t>(length - done));
        ok = put > 0;
        if (ok) done = static_cast<uint16_t>(done + put);
    }
    const bool closed = fs.close(handle);
    return ok && closed;
}

void discard_file(FileSystem& fs, const char* path) {
    if (!fs.exists(path)) return;
    fs.clear_attributes(path);
    fs.remove(path);
}

bool FileSystem::replace(const char* old_path, const char* new_path, const char* backup_path) {
    DirEntry target;
    if (!find(new_path, dos_attr::HIDDEN | dos_attr::SYSTEM, target)) {
        return !exists(new_path) && rename(old_path, new_path);
    }
    if ((target.attributes & dos_attr::READ_ONLY) != 0) return false;
    discard_file(*this, backup_path);
    if (!rename(new_path, backup_path)) return false;
    if (!rename(old_path, new_path)) {
        rename(backup_path, new_path);
        return false;
    }
    remove(backup_path);
    return true;
}
