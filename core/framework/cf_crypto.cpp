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

boost::system::error_code errnoCode(int value)
{
    return boost::system::error_code(value, boost::system::system_category());
}

struct MdCtxDeleter
{
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

struct CipherCtxDeleter
{
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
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
            throw boost::system::system_error(errnoCode(errno), "open");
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
                throw boost::system::system_error(errnoCode(errno), "read");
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

std::vector<std::uint8_t> aesBlocks(const std::vector<std::uint8_t>& input,
                                    const std::vector<std::uint8_t>& key, bool encrypt)
{
    if (key.size() != 16)
        throw std::invalid_argument("AES: key must be 16 bytes");
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        throw std::bad_alloc();
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
        throwCrypto("AES");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    std::vector<std::uint8_t> output(input.size() + 16);
    int written = 0;
    if (!input.empty()
        && EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(), int(input.size())) != 1)
        throwCrypto("AES");
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx.get(), output.data() + written, &tail) != 1)
        throwCrypto("AES");
    output.resize(std::size_t(written + tail));
    return output;
}

} // namespace

std::string cf_md5_file(const std::string& path)
{
    return digestFile(EVP_md5(), "MD5: ", path);
}

std::string cf_sha256_file(const std::string& path)
{
    return digestFile(EVP_sha256(), "SHA256: ", path);
}

std::string cf_hmac_password(const std::string& key, const std::string& message)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t length = 0;
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key.data(), key.size(),
                   reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest,
                   sizeof digest, &length)
        || length < 8)
        throw boost::system::system_error(ov::make_error_code(ov::EC_UNEXPECTED_ERROR),
                                          "Cannot compute password");
    unsigned char encoded[16] = {};
    EVP_EncodeBlock(encoded, digest, 8);
    return std::string(reinterpret_cast<const char*>(encoded), 8);
}

std::vector<std::uint8_t> cf_aes_encrypt(const std::vector<std::uint8_t>& input,
                                         const std::vector<std::uint8_t>& key)
{
    if (input.empty())
        throw std::invalid_argument("AES: empty input");
    std::vector<std::uint8_t> padded = input;
    padded.resize((input.size() + 15) / 16 * 16, 0);
    return aesBlocks(padded, key, true);
}

std::vector<std::uint8_t> cf_aes_decrypt(const std::vector<std::uint8_t>& input,
                                         const std::vector<std::uint8_t>& key)
{
    std::vector<std::uint8_t> whole(input.begin(), input.begin() + std::ptrdiff_t(input.size() / 16 * 16));
    if (whole.empty())
        return {};
    return aesBlocks(whole, key, false);
}
