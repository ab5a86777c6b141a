#include "launcher/state/FileLister.h"

#include "foundation/Text.h"

void FileLister::list_files(const GameRecord& record, bool all_files, FileNameList& list) {
    char pattern[LauncherPaths::PATH_SIZE];
    paths_->game_file_path(record.folder, "\\*.*", pattern);
    list.clear();
    FileListVisitor visitor(all_files, list);
    files_->for_each(pattern, 0, visitor);
}

bool FileLister::long_folder_name(const GameRecord& record, char* out, int16_t size) {
    char path[LauncherPaths::PATH_SIZE];
    paths_->game_file_path(record.folder, "", path);
    return files_->long_name(path, out, size) && compare_nocase(out, record.folder) != 0;
}

bool FileListVisitor::visit(const DirEntry& entry) {
    if (!all_files_ && !is_program_file(entry.name)) return true;
    return list_->add_name(entry.name);
}
