// One zalto per collection at a time: the menu rewrites ZALTO.FAV, ZALTO.STA and
// ZALTO.SEL in C:\ZALTO\ from what it loaded, so a second menu on the same folders
// would drop what the first one saved. The lock is an flock on the host folder of C:,
// held for zalto's whole run (games included) and gone with the process, however it
// ends; the programs zalto starts do not inherit it.
#pragma once
#include <string>

class CollectionLock {
public:
    CollectionLock() = default;
    CollectionLock(const CollectionLock&) = delete;
    CollectionLock& operator=(const CollectionLock&) = delete;
    ~CollectionLock();

    enum Result { Taken, Busy, Failed };
    // Takes the lock on folder without waiting; Busy when another process holds it.
    Result take(const std::string& folder);

private:
    int descriptor_ = -1;
};
