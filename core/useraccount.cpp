/*
 * Looks up users and groups in the system's account databases and returns the results as Qt
 * values. Both lookups retry with a larger buffer while the system answers ERANGE, and report
 * failure and a missing entry alike as nothing. UserAccount::groups() asks again with the stored
 * name and primary group, so it needs a filled account.
 */
#include "core/useraccount.h"

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace orv {

namespace {

// Entries larger than this are not believed: the buffer grows no further.
constexpr size_t kMaxEntryBuffer = 1u << 20;

} // namespace

std::optional<UserAccount> lookupUserAccount(uid_t uid)
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? size_t(suggested) : size_t(16384));
    struct passwd entry;
    struct passwd* found = nullptr;
    int result = 0;
    // With 16384 bytes to start, six doublings reach the limit of 1048576. If ERANGE comes even
    // then, it stays in result and the lookup returns nothing.
    while ((result = ::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found)) == ERANGE
           && buffer.size() < kMaxEntryBuffer)
        buffer.resize(buffer.size() * 2);
    if (result != 0 || !found)
        return std::nullopt;
    UserAccount account;
    account.uid = found->pw_uid;
    account.gid = found->pw_gid;
    // The entry's strings point into buffer, which ends with this function, so they are copied.
    account.name = QByteArray(found->pw_name);
    account.home = QByteArray(found->pw_dir);
    return account;
}

std::optional<QList<QByteArray>> lookupGroupMembers(const QByteArray& name)
{
    if (name.isEmpty())
        return std::nullopt;
    const long suggested = ::sysconf(_SC_GETGR_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? size_t(suggested) : size_t(16384));
    struct group entry;
    struct group* found = nullptr;
    int result = 0;
    while ((result = ::getgrnam_r(name.constData(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE
           && buffer.size() < kMaxEntryBuffer)
        buffer.resize(buffer.size() * 2);
    if (result != 0 || !found)
        return std::nullopt;
    QList<QByteArray> members;
    for (char** member = found->gr_mem; member && *member; ++member)
        members.append(QByteArray(*member));
    return members;
}

QVector<gid_t> UserAccount::groups() const
{
    int count = 32;
    std::vector<gid_t> list(size_t(count), 0);
    if (::getgrouplist(name.constData(), gid, list.data(), &count) < 0) {
        // `count` holds the number needed now.
        list.resize(size_t(count));
        if (::getgrouplist(name.constData(), gid, list.data(), &count) < 0)
            return {};
    }
    // The call has set count to the number of groups found: for 3 groups, only the first 3 of the
    // 32 slots are returned.
    return QVector<gid_t>(list.begin(), list.begin() + count);
}

} // namespace orv
