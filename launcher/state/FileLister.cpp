#include "launcher/state/FileLister.h"

#include "foundation/Text.h"

void FileLister::list_files(const GameRecord& record, bool all_files, FileNameList& list) {
    char pattern[LauncherPaths::PATH_SIZE];
    paths_->game_file_path(record.folder, "\\*.*", pattern);
    list.clear();
    FileListVisitor visitor(all_files, list);
    files_->for_each(pattern, 0, visitor);
}

bool FileListVisitor::visit(const DirEntry& entry) {
    if (!all_files_ && !is_program_file(entry.name)) return true;
    return list_->add_name(entry.name);
}
