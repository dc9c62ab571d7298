/*
 * Describes an executable file for a report: its times, size, MD5 sum and owner, together with a
 * version given by the caller. makeAppExeInfo() only checks the arguments and hands argv[0] to
 * fillAppExeInfo(), which throws when the file cannot be examined, whereas the stream operator
 * falls back to a default message.
 */
#include "core/appexeinfo.h"

#include "core/framework/cf_crypto.h"
#include "core/framework/cf_proto_error.h"
#include "core/useraccount.h"

#include <boost/filesystem.hpp>

#include <google/protobuf/util/json_util.h>

#include <cerrno>
#include <stdexcept>
#include <sys/stat.h>

ov::AppExeInfo makeAppExeInfo(const char* version, int argc, char** argv)
{
    if (argc <= 0)
        throw std::runtime_error("Unknown exe path");
    if (!argv || !argv[0])
        throw std::logic_error("null exe path");
    return fillAppExeInfo(version, argv[0]);
}

namespace {

std::string ownerName(uid_t uid)
{
    if (const std::optional<orv::UserAccount> account = orv::lookupUserAccount(uid))
        return account->name.toStdString();
    // A uid without an account is reported by its number, such as "1000".
    return std::to_string(uid);
}

} // namespace

ov::AppExeInfo fillAppExeInfo(const char* version, const std::string& path)
{
    namespace fs = boost::filesystem;
    boost::system::error_code ignored;
    // On failure canonical() gives an empty path instead of throwing; stat() then fails on it, and
    // the error is raised there.
    const fs::path canonical = fs::canonical(fs::absolute(path), ignored);

    struct stat st;
    if (::stat(canonical.c_str(), &st) != 0)
        throw fs::filesystem_error("stat", canonical,
                                   boost::system::error_code(errno, boost::system::system_category()));
    // A directory or device is refused before the MD5 sum is taken.
    if (!S_ISREG(st.st_mode))
        throw boost::system::system_error(ov::make_error_code(ov::EC_NOT_A_REGULAR_FILE));

    const std::string md5 = cf_md5_file(path);
    const std::string owner = ownerName(st.st_uid);

    ov::AppExeInfo info;
    info.set_version(version);
    info.set_install_time(std::uint64_t(st.st_ctim.tv_sec));
    info.set_modification_time(std::uint64_t(st.st_mtim.tv_sec));
    info.set_exe_size(std::uint64_t(st.st_size));
    info.set_exe_md5(md5);
    info.set_exe_owner(owner);
    return info;
}

std::ostream& operator<<(std::ostream& out, const ov::AppExeInfo& info)
{
    std::string json;
    try {
        (void)google::protobuf::util::MessageToJsonString(info, &json);
    } catch (const std::exception&) {
        // A throw may leave part of the text behind, so it is dropped before the default message
        // is written.
        json.clear();
        (void)google::protobuf::util::MessageToJsonString(ov::AppExeInfo::default_instance(), &json);
    }
    return out << json;
}
