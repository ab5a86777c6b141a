#include "launcher/state/RunBatch.h"

bool RunBatch::write_run_batch(const char* text, uint16_t length) {
    char path[LauncherPaths::PATH_SIZE];
    paths_->data_file_path("ZALTORUN.BAT", path);
    if (write_file(*files_, path, text, length)) return true;
    // Half a batch file must not stay behind for the wrapper to run.
    files_->remove(path);
    return false;
}

bool RunBatch::find_editor(char* path) {
    paths_->data_file_path("KORVEX.EXE", path);
    DirEntry entry;
    return files_->find(path, 0, entry);
}
