#include "core/framework/cf_crypto.h"

#include "core/framework/cf_proto_error.h"

#include <boost/io/quoted.hpp>

#include <openssl/evp.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace {

struct MdCtxDeleter
{
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

void throwCrypto(const char* what)
{
    throw boost::system::system_error(ov::make_error_code(ov::EC_UNEXPECTED_ERROR), what);
}

std::string digestFile(const EVP_MD* md, const char* label, const std::string& path)
{
    try {
        std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
        if (!ctx)
            throw std::bad_alloc();
        if (EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1)
            throwCrypto("init");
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
            if (EVP_DigestUpdate(ctx.get(), chunk, std::size_t(n)) != 1)
                throwCrypto("update");
        }
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(ctx.get(), out, &length) != 1)
            throwCrypto("final");
        return std::string(reinterpret_cast<const char*>(out), length);
    } catch (const std::exception& e) {
        std::ostringstream text;
        text << label << cf_what(e) << ": " << boost::io::quoted(path, '&');
        throw cf_proto_exception_t(cf_proto_error_code(e), text.str());
    }
}

} // namespace

std::string cf_md5_file(const std::string& path)
{
    return digestFile(EVP_md5(), "MD5: ", path);
}
