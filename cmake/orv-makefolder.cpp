// orv-makefolder <path>: a folder that the install makes (see
// orv_install_folders_begin in OrvaneInstall.cmake), made 0755 whatever the
// umask, and with no default access list. A folder made in one that has a
// default list gets that list as its own default, and every file that the
// install then made in it would get the list's entries (write for others
// among them) until the install set the file's mode; without it, what the
// install makes has the install's own modes from its creation. Nobody else
// may make anything in the new folder before its list is gone: mkdir's mode
// (limited by the umask, or masking the list's named entries) gives nobody
// else more than r-x.
//
// Exit status: 0 made; 1 something is there already; 2 not made (the
// reason on standard error).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

int fail(const char* path, const char* what, int error)
{
    std::fprintf(stderr, "%s: %s: %s\n", path, what, std::strerror(error));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orv-makefolder <path>\n");
        return 2;
    }
    const char* path = argv[1];
    if (::mkdir(path, 0755) != 0)
        return errno == EEXIST ? 1 : fail(path, "cannot make the folder", errno);
    // The folder just made, not one put in its place since.
    const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return fail(path, "cannot open the folder made", errno);
    struct stat there;
    if (::fstat(folder, &there) != 0 || there.st_uid != ::geteuid()) {
        ::close(folder);
        return fail(path, "the folder made was replaced", EEXIST);
    }
    // No list (ENODATA), or a file system that keeps none. Then its mode,
    // which mkdir limited by the umask (where the folder above has no
    // list), keeping a set-group-ID bit that it got from the folder above.
    const char* step = "cannot remove the default access list it got";
    bool made = ::fremovexattr(folder, "system.posix_acl_default") == 0 || errno == ENODATA || errno == ENOTSUP;
    if (made) {
        step = "cannot set its mode";
        made = ::fchmod(folder, (there.st_mode & S_ISGID) | 0755) == 0;
    }
    const int error = errno;
    ::close(folder);
    if (made)
        return 0;
    // Not left for a rerun to take for a folder that was there.
    ::rmdir(path);
    return fail(path, step, error);
}
