#pragma once

#include <boost/system/error_code.hpp>

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Exact-length loops on a descriptor; an interrupted call is repeated. The
// error-code forms set `code` only on failure (the caller clears it first) and
// leave the bytes read so far in the buffer.
void cf_read_all(int fd, void* buffer, std::size_t count, boost::system::error_code& code);
void cf_write_all(int fd, const void* buffer, std::size_t count, boost::system::error_code& code);
void cf_read_all(int fd, void* buffer, std::size_t count);
void cf_write_all(int fd, const void* buffer, std::size_t count);

std::string cf_read_file(const std::string& path);
void cf_write_file(const std::string& path, const std::string& content);

// Identity and status-change time of a file, compared in whole seconds.
struct cf_file_ctime_t
{
    std::uint64_t dev = 0;
    std::uint64_t ino = 0;
    std::uint64_t ctime = 0;

    cf_file_ctime_t() = default;
    explicit cf_file_ctime_t(const struct stat& st);

    bool changed(const struct stat& st) const;
    bool changed(const cf_file_ctime_t& other) const;
    bool changed(const std::string& path) const;
};

// Identity and modification time of a file, compared in whole seconds.
struct cf_file_mtime_t
{
    bool present = false;
    std::uint64_t dev = 0;
    std::uint64_t ino = 0;
    std::uint64_t mtime = 0;

    cf_file_mtime_t() = default;
    explicit cf_file_mtime_t(const struct stat& st);

    bool changed(const struct stat& st) const;
    bool changed(const cf_file_mtime_t& other) const;
    bool changed(const std::string& path) const;
};
