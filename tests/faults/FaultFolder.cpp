/*
 * Gives tests a temporary host folder that a HostFileSystem sees as drive C:, and repeats a save
 * with a different disk call failing in each run. The constructor maps the drive before it builds
 * the file system, then clear() makes the two standard folders. The folder helpers ignore host
 * errors, so a failed set-up shows only in what a test reads back. for_every_fault works on the
 * caller's file system and wraps it anew for each run, so no fault carries over.
 */
#include "tests/faults/FaultFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/linux/DriveTable.h"

namespace fs = std::filesystem;

FaultFolder::FaultFolder() {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/zalto-faults-XXXXXX";
    const char* made = mkdtemp(pattern);
    root_ = made != nullptr ? made : "/tmp/zalto-faults-unmade";
    DriveTable drives;
    drives.set('C', root_);
    files_ = std::make_unique<HostFileSystem>(drives);
    paths_.set_home_folder("C:\\ZALTO\\ZALTO.EXE");
    paths_.set_games_root("C:\\COLLECT");
    clear();
}

FaultFolder::~FaultFolder() {
    std::error_code ignored;
    // Give permissions back, or a locked folder would survive its removal.
    for (const auto& entry : fs::recursive_directory_iterator(root_, ignored)) {
        // chmod follows links, so changing a link would alter its target, possibly outside this
        // folder.
        if (!entry.is_symlink(ignored))
            ::chmod(entry.path().c_str(), entry.is_directory(ignored) ? 0755 : 0644);
    }
    fs::remove_all(root_, ignored);
}

void FaultFolder::put(const std::string& relative, const std::string& bytes) const {
    std::ofstream out(host(relative), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string FaultFolder::get(const std::string& relative) const {
    std::ifstream in(host(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FaultFolder::has(const std::string& relative) const {
    std::error_code ignored;
    return fs::exists(host(relative), ignored);
}

void FaultFolder::make_folder(const std::string& relative) const {
    std::error_code ignored;
    fs::create_directories(host(relative), ignored);
}

void FaultFolder::clear() const {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(root_, ignored))
        fs::remove_all(entry.path(), ignored);
    make_folder("ZALTO");
    make_folder("COLLECT");
}

std::string FaultFolder::listing(const std::string& relative) const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(host(relative), ignored))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
    return out;
}

std::string Fault::describe() const {
    static const char* const names[] = {"none", "create", "write", "close", "remove", "rename"};
    std::string text =
        "call " + std::to_string(number) + " of " + names[static_cast<int>(operation)] + " fails";
    if (operation == FailingFileSystem::Operation::WRITE)
        text += write_gives_error ? " (nothing written)" : " (half written)";
    return text;
}

int for_every_fault(FileSystem& files,
                    const std::function<void(FailingFileSystem&, const Fault&)>& run) {
    using Op = FailingFileSystem::Operation;
    const Fault kinds[] = {
        {Op::CREATE, 0, false}, {Op::WRITE, 0, false},  {Op::WRITE, 0, true},
        {Op::CLOSE, 0, false},  {Op::REMOVE, 0, false}, {Op::RENAME, 0, false},
    };
    int injected = 0;
    for (Fault fault : kinds) {
        // If a save makes two creates, runs 1 and 2 inject a fault and run 3 does not, which ends
        // this kind with 2 added. The limit stops a run that would go on for ever.
        for (fault.number = 1; fault.number < 10000; ++fault.number) {
            FailingFileSystem failing(files);
            failing.fail_operation = fault.operation;
            failing.fail_number = fault.number;
            failing.failed_write_writes_nothing = fault.write_gives_error;
            // run has to put the starting files back itself, because the files of the previous
            // failed run are still there.
            run(failing, fault);
            if (!failing.injected) break;
            ++injected;
        }
    }
    return injected;
}
