#include "wrapper/CollectionLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

CollectionLock::~CollectionLock() {
    if (descriptor_ >= 0) close(descriptor_);
}

CollectionLock::Result CollectionLock::take(const std::string& folder) {
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return Failed;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        bool busy = errno == EWOULDBLOCK;
        close(descriptor);
        return busy ? Busy : Failed;
    }
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = descriptor;
    return Taken;
}
