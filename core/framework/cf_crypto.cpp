#include "core/framework/cf_crypto.h"

#include "core/framework/cf_proto_error.h"

#include <QCryptographicHash>

#include <boost/io/quoted.hpp>

#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

namespace {

// Qt's MD5 rather than a crypto library: the digest is only a file's
// fingerprint, Qt Core is loaded by every program anyway, and a crypto
// library would be loaded and relocated at every start for it.
std::string md5File(const char* label, const std::string& path)
{
    try {
        QCryptographicHash md5(QCryptographicHash::Md5);
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw boost::system::system_error(cf_errno_code(errno), "open");
        struct Closer
        {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{fd};
        char chunk[8192];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n == 0)
                break;
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw boost::system::system_error(cf_errno_code(errno), "read");
            }
            md5.addData(chunk, int(n));
        }
        const QByteArray digest = md5.result();
        return std::string(digest.constData(), std::size_t(digest.size()));
    } catch (const std::exception& e) {
        std::ostringstream text;
        text << label << cf_what(e) << ": " << boost::io::quoted(path, '&');
        throw cf_proto_exception_t(cf_proto_error_code(e), text.str());
    }
}

} // namespace

std::string cf_md5_file(const std::string& path)
{
    return md5File("MD5: ", path);
}
