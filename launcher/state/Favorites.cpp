#include "launcher/state/Favorites.h"

#include <cstring>

#include "launcher/state/FolderIndex.h"

namespace {

constexpr uint16_t CHUNK_SIZE = 512;
constexpr int16_t NAME_LIMIT = 12;

// Collects the bytes of one name across chunk boundaries.
struct NameCollector {
    GameTable* games;
    const FolderIndex* folders;
    char name[NAME_LIMIT + 1] = {};
    int16_t length = 0;

    void take(uint8_t byte) noexcept {
        if (byte > 0x20) {
            if (length < NAME_LIMIT) name[length++] = static_cast<char>(byte);
            return;
        }
        finish();
    }

    void finish() noexcept {
        if (length == 0) return;
        name[length] = '\0';
        length = 0;
        int16_t index = folders->find(name);
        if (index >= 0) games->record_at(index)->flags |= GameRecord::FAVORITE;
    }
};

}  // namespace

Favorites::Favorites(FileSystem& files, const LauncherPaths& paths) noexcept : files_(&files) {
    paths_.set(paths, "ZALTO.FAV", "ZALTOFAV.$$$", "ZALTOFAV.BAK");
}

void Favorites::load(GameTable& games) {
    recover_state_file(*files_, paths_);
    int16_t handle = files_->open_read(paths_.path);
    if (handle < 0) return;
    FolderIndex folders(games);
    folders.build();
    NameCollector collector{&games, &folders};
    uint8_t chunk[CHUNK_SIZE];
    for (;;) {
        int16_t got = files_->read(handle, chunk, CHUNK_SIZE);
        if (got <= 0) break;
        for (int16_t i = 0; i < got; ++i) collector.take(chunk[i]);
    }
    collector.finish();
    files_->close(handle);
}

bool Favorites::save(const GameTable& games) {
    StateFileWriter writer(files_, &paths_);
    if (!writer.begin()) return false;
    for (int16_t position = 0; position < games.count(); ++position) {
        const GameRecord* record = games.record_at(games.order_at(position));
        if (!is_favorite(*record)) continue;
        writer.write(record->folder, static_cast<uint16_t>(std::strlen(record->folder)));
        writer.write("\r\n", 2);
    }
    return writer.commit();
}
