#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Digests of a file's content (raw bytes); failures raise cf_proto_exception_t
// whose text begins "MD5: " or "SHA256: ".
std::string cf_md5_file(const std::string& path);
std::string cf_sha256_file(const std::string& path);

// First 8 characters of the base64 of the first 8 bytes of HMAC-SHA256(key, message).
std::string cf_hmac_password(const std::string& key, const std::string& message);

// AES-128 on each 16-byte block alone. Encryption zero-pads a non-empty input
// to a multiple of 16; decryption drops a trailing partial block.
std::vector<std::uint8_t> cf_aes_encrypt(const std::vector<std::uint8_t>& input,
                                         const std::vector<std::uint8_t>& key);
std::vector<std::uint8_t> cf_aes_decrypt(const std::vector<std::uint8_t>& input,
                                         const std::vector<std::uint8_t>& key);
