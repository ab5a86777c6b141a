#include "foundation/linux/files/HostEntry.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "foundation/DosDate.h"

namespace {

constexpr uint16_t FIRST_DATE = DosDate{1980, 1, 1}.packed();
constexpr uint16_t LAST_DATE = DosDate{2107, 12, 31}.packed();
constexpr uint16_t LAST_TIME = (23 << 11) | (59 << 5) | 29;  // 23:59:58

// The DOS date and time of a local time (nullptr: none), clamped to the DOS range;
// whether it lay outside that range.
bool pack_local(const struct tm* local, time_t when, uint16_t& date, uint16_t& time) noexcept {
    if (local == nullptr || local->tm_year + 1900 > 2107) {
        date = when < 0 ? FIRST_DATE : LAST_DATE;
        time = when < 0 ? 0 : LAST_TIME;
        return true;
    }
    if (local->tm_year + 1900 < 1980) {
        date = FIRST_DATE;
        time = 0;
        return true;
    }
    date = DosDate{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday}.packed();
    time =
        static_cast<uint16_t>((local->tm_hour << 11) | (local->tm_min << 5) | (local->tm_sec / 2));
    return false;
}

// The quarter of an hour that a time lies in, packed. localtime_r costs some hundred
// instructions a call and a scan asks for one per file, mostly for files of the same
// hours: the packed local time of a quarter's start is kept, and a time within that
// quarter adds its minutes and seconds to it. Offsets and their changes fall on quarters
// of an hour in every time zone since 1980; a quarter whose start does not (an older
// zone) is converted whole, time by time.
struct Quarter {
    static constexpr time_t LENGTH = 15 * 60;
    time_t start = 0;
    uint16_t date = 0;
    uint16_t time = 0;
    bool known = false;    // start, date and time are set
    bool clamped = false;  // outside the DOS range: every time in it packs the same
};

}  // namespace

HostIdentity::HostIdentity() : user_(::geteuid()) {
    groups_.push_back(::getegid());
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> more(static_cast<size_t>(count));
        const int got = ::getgroups(count, more.data());
        if (got > 0) groups_.insert(groups_.end(), more.begin(), more.begin() + got);
    }
}

bool HostIdentity::may_write(const struct stat& st) const noexcept {
    if (user_ == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (st.st_uid == user_) return (st.st_mode & S_IWUSR) != 0;
    if (std::find(groups_.begin(), groups_.end(), st.st_gid) != groups_.end())
        return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

uint8_t host_attributes(const struct stat& st, bool hidden, const HostIdentity& identity) noexcept {
    uint8_t attributes = S_ISDIR(st.st_mode)   ? dos_attr::DIRECTORY
                         : S_ISREG(st.st_mode) ? dos_attr::ARCHIVE
                                               : dos_attr::SYSTEM;
    if (!identity.may_write(st)) attributes |= dos_attr::READ_ONLY;
    if (hidden) attributes |= dos_attr::HIDDEN;
    return attributes;
}

bool mask_admits(uint8_t attributes, uint16_t mask) noexcept {
    const uint8_t asked = dos_attr::DIRECTORY | dos_attr::HIDDEN | dos_attr::SYSTEM;
    return (attributes & asked & ~mask) == 0;
}

void dos_date_time(time_t when, uint16_t& date, uint16_t& time) noexcept {
    thread_local Quarter kept;
    const time_t into = ((when % Quarter::LENGTH) + Quarter::LENGTH) % Quarter::LENGTH;
    const time_t start = when - into;
    if (!kept.known || start != kept.start) {
        kept.known = false;
        struct tm local = {};
        const bool whole_quarter =
            ::localtime_r(&start, &local) != nullptr && local.tm_sec == 0 && local.tm_min % 15 == 0;
        if (!whole_quarter) {
            pack_local(::localtime_r(&when, &local), when, date, time);
            return;
        }
        kept.clamped = pack_local(&local, start, kept.date, kept.time);
        kept.start = start;
        kept.known = true;
    }
    date = kept.date;
    time = kept.clamped ? kept.time
                        : static_cast<uint16_t>(kept.time + ((into / 60) << 5) + (into % 60) / 2);
}

void fill_entry(const char* dos_name, uint8_t attributes, const struct stat& st,
                DirEntry& out) noexcept {
    std::memset(out.name, 0, sizeof out.name);
    std::strncpy(out.name, dos_name, sizeof out.name - 1);
    out.attributes = attributes;
    dos_date_time(st.st_mtim.tv_sec, out.date, out.time);
    const uint64_t size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
    out.size = static_cast<uint32_t>(std::min<uint64_t>(size, 0xFFFFFFFFu));
}
