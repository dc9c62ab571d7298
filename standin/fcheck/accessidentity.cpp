/*
 * Builds the user and group ids a scan runs under and judges access from a file's mode bits alone.
 * forUser looks the groups up in the account, ofProcess asks the kernel; both leave the primary
 * group out of the supplementary list.
 */
#include "standin/fcheck/accessidentity.h"

#include "core/useraccount.h"

#include <QVarLengthArray>

#include <unistd.h>

namespace orv {

AccessIdentity AccessIdentity::forUser(uid_t uid, gid_t gid)
{
    AccessIdentity identity;
    identity.uid = uid;
    identity.gid = gid;
    // Without an account the identity is still usable, with the given uid and gid only.
    const std::optional<UserAccount> account = lookupUserAccount(uid);
    if (!account)
        return identity;
    for (gid_t group : account->groups()) {
        if (group != gid)
            identity.groups.append(group);
    }
    return identity;
}

AccessIdentity AccessIdentity::ofProcess()
{
    AccessIdentity identity;
    identity.uid = ::geteuid();
    identity.gid = ::getegid();
    // The first call only asks for the number of groups, so the second gets a buffer of that size.
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        QVarLengthArray<gid_t, 32> list(count);
        const int got = ::getgroups(count, list.data());
        for (int i = 0; i < got; ++i) {
            if (list[i] != identity.gid)
                identity.groups.append(list[i]);
        }
    }
    return identity;
}

mode_t AccessIdentity::applicableBits(const struct stat& st) const
{
    // The first class that applies decides alone. With mode 0077 the owner gets 0, although
    // everyone else gets 7.
    if (st.st_uid == uid)
        return (st.st_mode >> 6) & 7;
    if (st.st_gid == gid || groups.contains(st.st_gid))
        return (st.st_mode >> 3) & 7;
    return st.st_mode & 7;
}

bool AccessIdentity::mayRead(const struct stat& st) const
{
    return (applicableBits(st) & 4) != 0;
}

bool AccessIdentity::mayList(const struct stat& st) const
{
    // 5 is read (4) plus search (1), and both must be set: a class with 4 alone may not list.
    return (applicableBits(st) & 5) == 5;
}

} // namespace orv
