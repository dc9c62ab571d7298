#pragma once

#include <QByteArray>
#include <QList>
#include <QVector>

#include <optional>

#include <sys/types.h>

namespace orv {

// A user's entry in the account database (getpwuid_r), the one place that
// reads it. Name and home are in the system's encoding (QFile::decodeName
// makes them text).
struct UserAccount
{
    uid_t uid = 0;
    gid_t gid = 0; // the primary group
    QByteArray name;
    QByteArray home;

    // Every group the user belongs to, the primary group included
    // (getgrouplist); empty when the group database cannot be read.
    QVector<gid_t> groups() const;
};

// The account of `uid`; nothing when the database has no entry for it or
// cannot be read.
std::optional<UserAccount> lookupUserAccount(uid_t uid);

// The explicit member list of the group `name` (getgrnam_r; members through
// their primary group are not listed); nothing when there is no such group
// or the database cannot be read.
std::optional<QList<QByteArray>> lookupGroupMembers(const QByteArray& name);

} // namespace orv
