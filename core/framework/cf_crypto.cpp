#include "core/framework/cf_crypto.h"

#include "core/framework/cf_proto_error.h"

#include <boost/io/quoted.hpp>
#include <boost/uuid/detail/md5.hpp>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sstream>
#include <type_traits>
#include <unistd.h>

namespace {

// Boost's MD5 rather than a crypto library: the digest is only a file's
// fingerprint, and the programs would otherwise load and relocate a whole
// crypto library at every start for it.
using md5_t = boost::uuids::detail::md5;
static_assert(sizeof(md5_t::digest_type) == 16, "an MD5 digest is 16 bytes");

// The digest in the standard byte order. Boost holds it in bytes from 1.86
// on; before, in four words whose values read the bytes big-endian.
std::string digest_bytes(const md5_t::digest_type& digest)
{
    using element_t = std::remove_const_t<std::remove_extent_t<md5_t::digest_type>>;
    if constexpr (std::is_same_v<element_t, unsigned char>) {
        return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
    } else {
        std::string bytes;
        for (const element_t word : digest) {
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.push_back(char((word >> shift) & 0xff));
        }
        return bytes;
    }
}

std::string md5File(const char* label, const std::string& path)
{
    try {
        md5_t md5;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw boost::system::system_error(cf_errno_code(errno), "open");
        struct Closer
        {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{fd};
        // Whole blocks from an aligned buffer until the end: the digest
        // reads them in place as 32-bit words.
        alignas(std::uint32_t) char chunk[8192];
        for (;;) {
            std::size_t filled = 0;
            while (filled < sizeof chunk) {
                const ssize_t n = ::read(fd, chunk + filled, sizeof chunk - filled);
                if (n == 0)
                    break;
                if (n < 0) {
                    if (errno == EINTR)
                        continue;
                    throw boost::system::system_error(cf_errno_code(errno), "read");
                }
                filled += std::size_t(n);
            }
            md5.process_bytes(chunk, filled);
            if (filled < sizeof chunk)
                break;
        }
        md5_t::digest_type digest;
        md5.get_digest(digest);
        return digest_bytes(digest);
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
