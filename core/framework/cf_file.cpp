/*
 * Fills a buffer with exactly the requested bytes, reading on after short reads and EINTR. Success
 * leaves `code` untouched, so callers must pass it in cleared.
 */
#include "core/framework/cf_file.h"

#include "core/framework/cf_proto_error.h"

#include <cerrno>
#include <unistd.h>

void cf_read_all(int fd, void* buffer, std::size_t count, boost::system::error_code& code)
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    do {
        const ssize_t n = ::read(fd, bytes + done, count - done);
        if (n > 0) {
            done += std::size_t(n);
        } else if (n == 0) {
            // A request for zero bytes also reads 0, which is no early end.
            if (count != 0)
                code = ov::make_error_code(ov::EC_UNEXPECTED_EOF);
            return;
        } else if (errno != EINTR) {
            code = cf_errno_code(errno);
            return;
        }
    } while (done < count);
}
