#include "core/framework/cf_file.h"

#include "core/framework/cf_proto_error.h"

#include <boost/filesystem/exception.hpp>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

boost::system::error_code errnoCode(int value)
{
    return boost::system::error_code(value, boost::system::system_category());
}

// Closes a descriptor on every road out of a scope.
struct FdGuard
{
    int fd;
    ~FdGuard() { ::close(fd); }
};

bool statPath(const std::string& path, struct stat& st)
{
    if (::stat(path.c_str(), &st) == 0)
        return true;
    if (errno == ENOENT)
        return false;
    throw boost::system::system_error(errnoCode(errno), "stat");
}

} // namespace

void cf_read_all(int fd, void* buffer, std::size_t count, boost::system::error_code& code)
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    do {
        const ssize_t n = ::read(fd, bytes + done, count - done);
        if (n > 0) {
            done += std::size_t(n);
        } else if (n == 0) {
            if (count != 0)
                code = ov::make_error_code(ov::EC_UNEXPECTED_EOF);
            return;
        } else if (errno != EINTR) {
            code = errnoCode(errno);
            return;
        }
    } while (done < count);
}

void cf_write_all(int fd, const void* buffer, std::size_t count, boost::system::error_code& code)
{
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, bytes + done, count - done);
        if (n > 0) {
            done += std::size_t(n);
        } else if (n == 0) {
            code = ov::make_error_code(ov::EC_UNEXPECTED_ERROR);
            return;
        } else if (errno != EINTR) {
            code = errnoCode(errno);
            return;
        }
    }
}

void cf_read_all(int fd, void* buffer, std::size_t count)
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    do {
        const ssize_t n = ::read(fd, bytes + done, count - done);
        if (n > 0)
            done += std::size_t(n);
        else if (n == 0)
            throw std::runtime_error("unexpected eof");
        else if (errno != EINTR)
            throw boost::system::system_error(errnoCode(errno), "read");
    } while (done < count);
}

void cf_write_all(int fd, const void* buffer, std::size_t count)
{
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, bytes + done, count - done);
        if (n > 0)
            done += std::size_t(n);
        else if (n == 0)
            throw boost::system::system_error(ov::make_error_code(ov::EC_UNEXPECTED_ERROR), "write");
        else if (errno != EINTR)
            throw boost::system::system_error(errnoCode(errno), "write");
    }
}

std::string cf_read_file(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw boost::filesystem::filesystem_error("open", path, errnoCode(errno));
    FdGuard guard{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0)
        throw boost::system::system_error(errnoCode(errno), "fstat");
    std::string content;
    if (st.st_size != 0) {
        content.resize(std::size_t(st.st_size));
        cf_read_all(fd, &content[0], content.size());
    }
    return content;
}

void cf_write_file(const std::string& path, const std::string& content)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw boost::filesystem::filesystem_error("open", path, errnoCode(errno));
    FdGuard guard{fd};
    cf_write_all(fd, content.data(), content.size());
}

cf_file_ctime_t::cf_file_ctime_t(const struct stat& st)
    : dev(st.st_dev), ino(st.st_ino), ctime(std::uint64_t(st.st_ctim.tv_sec))
{
}

bool cf_file_ctime_t::changed(const struct stat& st) const
{
    return changed(cf_file_ctime_t(st));
}

bool cf_file_ctime_t::changed(const cf_file_ctime_t& other) const
{
    return dev != other.dev || ino != other.ino || ctime != other.ctime;
}

bool cf_file_ctime_t::changed(const std::string& path) const
{
    struct stat st;
    return !statPath(path, st) || changed(st);
}

cf_file_mtime_t::cf_file_mtime_t(const struct stat& st)
    : present(true), dev(st.st_dev), ino(st.st_ino), mtime(std::uint64_t(st.st_mtim.tv_sec))
{
}

bool cf_file_mtime_t::changed(const struct stat& st) const
{
    return changed(cf_file_mtime_t(st));
}

bool cf_file_mtime_t::changed(const cf_file_mtime_t& other) const
{
    return dev != other.dev || ino != other.ino || mtime != other.mtime;
}

bool cf_file_mtime_t::changed(const std::string& path) const
{
    struct stat st;
    return !statPath(path, st) || changed(st);
}
