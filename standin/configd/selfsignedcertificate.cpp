/*
 * Builds an X.509 certificate in memory with OpenSSL. The function makes the key and an empty
 * certificate, fills in serial, dates, names and extensions, signs last and writes the result out
 * as text. The smart pointer aliases own the OpenSSL objects, so each early return with an empty
 * array also frees what was made so far.
 */
#include "standin/configd/selfsignedcertificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace orv {

namespace {
// The free function is a template argument, so each alias below carries its own and none has to be
// passed when a pointer is made.
template <typename T, void (*Free)(T*)>
struct Deleter
{
    void operator()(T* p) const { Free(p); }
};
using PKey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;

bool addExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are the same certificate. The value "hash" is worked out from the
    // subject's public key, so the key must be set before this is called.
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    Extension extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    return extension && X509_add_ext(cert, extension.get(), -1) == 1;
}
} // namespace

QByteArray makeSelfSignedCertificatePem(const QString& commonName, int validDays)
{
    PKey key(EVP_EC_gen("P-256"));
    Cert cert(X509_new());
    if (!key || !cert)
        return {};

    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1)
        return {};
    // The bytes are read big-endian, so this clears the top bit of the whole number and its DER
    // form fits in 16 bytes without a leading zero.
    serial[0] &= 0x7f; // a positive number
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    const bool serialSet = number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert.get()));
    BN_free(number);

    const QByteArray cn = commonName.toUtf8();
    X509_NAME* name = X509_get_subject_name(cert.get());
    // The chain stops at the first failure. Version 2 is the encoding of X.509 v3, which
    // extensions need, and the signature comes last because it covers everything set before it.
    // The default 365 days become 31536000 seconds.
    const bool ok = serialSet && X509_set_version(cert.get(), 2) == 1
                    && X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0)
                    && X509_gmtime_adj(X509_getm_notAfter(cert.get()), long(validDays) * 24 * 3600)
                    && X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                                  reinterpret_cast<const unsigned char*>(cn.constData()),
                                                  cn.size(), -1, 0) == 1
                    && X509_set_issuer_name(cert.get(), name) == 1 && X509_set_pubkey(cert.get(), key.get()) == 1
                    && addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE")
                    && addExtension(cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign")
                    && addExtension(cert.get(), NID_subject_key_identifier, "hash")
                    && X509_sign(cert.get(), key.get(), EVP_sha256()) > 0;
    if (!ok)
        return {};

    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509(bio.get(), cert.get()) != 1)
        return {};
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // The memory belongs to the BIO, so it is copied out before the BIO is freed on return.
    return QByteArray(data, int(size));
}

} // namespace orv
