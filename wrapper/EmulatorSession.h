// The temporary folder through which the emulator sees the drives and the batch:
//   <folder>/drives/C  -> the host folder of C: (one link per drive, mounted at its letter)
//   <folder>/spare/RUN.BAT, <folder>/spare/G1 -> a game's host folder (mounted at the
//   spare letter)
// The links keep host paths, with whatever blanks or quotes they hold, out of the
// emulator's command line, which then has only names that this class made.
#pragma once
#include <string>
#include <vector>

#include "wrapper/BatchText.h"
#include "wrapper/DosDrives.h"

class EmulatorSession {
public:
    EmulatorSession() = default;
    EmulatorSession(const EmulatorSession&) = delete;
    EmulatorSession& operator=(const EmulatorSession&) = delete;
    // Removes the folder and everything in it; links are removed, never followed.
    ~EmulatorSession();

    // Makes the folder with the drive links, the batch and its folder links. False
    // with a reason in error when any part cannot be made.
    bool create(const DosDrives& drives, const EmulatorBatch& batch, std::string& error);

    // The emulator's command line: emulator (program and its own options),
    // -noautoexec, then dosbox's -c commands that mount every drive and the spare
    // drive, lock the mounts (config -securemode), make start_drive current, call
    // RUN.BAT and exit when it ends.
    std::vector<std::string> arguments(const std::vector<std::string>& emulator,
                                       const DosDrives& drives, char spare_drive,
                                       char start_drive) const;

    const std::string& folder() const noexcept { return folder_; }

private:
    std::string folder_;
};

// The parent of temporary folders: TMPDIR when it is an absolute path of letters,
// digits and "/._-" only, else /tmp.
std::string temporary_parent();
