#include "standin/fcheck/accessidentity.h"

#include <QVarLengthArray>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace orv {

AccessIdentity AccessIdentity::forUser(uid_t uid, gid_t gid)
{
    AccessIdentity identity;
    identity.uid = uid;
    identity.gid = gid;
    struct passwd pw;
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &pw, buffer.data(), buffer.size(), &found) != 0 || !found)
        return identity;
    int count = 32;
    std::vector<gid_t> list(static_cast<size_t>(count));
    if (::getgrouplist(found->pw_name, gid, list.data(), &count) < 0) {
        list.resize(size_t(count));
        if (::getgrouplist(found->pw_name, gid, list.data(), &count) < 0)
            return identity;
    }
    for (int i = 0; i < count; ++i) {
        if (list[size_t(i)] != gid)
            identity.groups.append(list[size_t(i)]);
    }
    return identity;
}

AccessIdentity AccessIdentity::ofProcess()
{
    AccessIdentity identity;
    identity.uid = ::geteuid();
    identity.gid = ::getegid();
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
    return (applicableBits(st) & 5) == 5;
}

} // namespace orv
