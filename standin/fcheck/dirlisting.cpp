/*
 * Checks a path and the caller's rights to it, then turns the directory's entries into records of
 * the answer. The rights come from AccessIdentity and not from whether the process itself can open
 * the directory. An error while reading discards the entries gathered so far.
 */
#include "standin/fcheck/dirlisting.h"

#include "standin/fcheck/sandbox.h"

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

ov::ErrorCode listDirectory(const QByteArray& path, const AccessIdentity& who, fc::ServerMessage* answer)
{
    // An embedded null byte would end the path early in the C calls below, and another directory
    // would be listed.
    if (!path.startsWith('/') || path.contains('\0'))
        return ov::EC_NOT_ABSOLUTE_PATH;
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return fileErrorCode(errno);
    if (!S_ISDIR(st.st_mode))
        return ov::EC_NOT_A_DIRECTORY;
    if (!who.mayList(st))
        return ov::EC_PERMISSION_DENIED;
    DIR* dir = ::opendir(path.constData());
    if (!dir)
        return fileErrorCode(errno);
    const int dirFd = ::dirfd(dir);
    // readdir returns null both at the end and on failure; only errno, cleared beforehand, tells
    // them apart.
    errno = 0;
    while (const struct dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        struct stat entrySt;
        if (::fstatat(dirFd, name, &entrySt, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone since readdir
        fc::DirEntry* out = answer->add_direntry();
        out->set_name(name);
        if (S_ISLNK(entrySt.st_mode)) {
            struct stat target;
            // Flags 0 follow the link. A dangling link is reported as a link to a file that cannot
            // be read.
            const bool resolved = ::fstatat(dirFd, name, &target, 0) == 0;
            const bool toDir = resolved && S_ISDIR(target.st_mode);
            out->set_type(toDir ? fc::DirEntry::DE_LINK_TO_DIR : fc::DirEntry::DE_LINK_TO_FILE);
            out->set_can_read(resolved && (toDir ? who.mayList(target) : who.mayRead(target)));
        } else if (S_ISDIR(entrySt.st_mode)) {
            out->set_type(fc::DirEntry::DE_DIR);
            out->set_can_read(who.mayList(entrySt));
        } else {
            out->set_type(fc::DirEntry::DE_FILE);
            out->set_can_read(who.mayRead(entrySt));
        }
        // A dangling link leaves errno set by fstatat, which would otherwise pass for a readdir
        // failure at the end.
        errno = 0;
    }
    // Saved first, since closedir may change errno.
    const int readError = errno;
    ::closedir(dir);
    if (readError != 0) {
        answer->clear_direntry();
        return fileErrorCode(readError);
    }
    return ov::EC_OK;
}

} // namespace orv
