#pragma once

#include <QVector>

#include <sys/stat.h>
#include <sys/types.h>

namespace orv {

// The user on whose behalf the file-check stand-in reads a file or lists a
// directory. The permission bits decide, the owner's, the group's or the
// others' as they apply to this user, without a superuser exception: tests run
// as root and still need files that a scan cannot read.
struct AccessIdentity
{
    uid_t uid = 0;
    gid_t gid = 0;
    QVector<gid_t> groups; // supplementary groups

    // The identity of a local user with that user's groups.
    static AccessIdentity forUser(uid_t uid, gid_t gid);
    // The stand-in's own process.
    static AccessIdentity ofProcess();

    bool mayRead(const struct stat& st) const;
    // Reading a directory's entries needs read and search permission.
    bool mayList(const struct stat& st) const;

private:
    mode_t applicableBits(const struct stat& st) const; // rwx of the applying class
};

} // namespace orv
