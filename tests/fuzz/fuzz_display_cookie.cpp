// Reads arbitrary bytes as an X authority file and checks that the cookie
// the settling as root finds for a local display is the one xcb would send:
// libXau's own choice (XauGetBestAuthByAddr, over the same bytes as a file)
// when that is a cookie, none otherwise.
#include "core/rootdisplay.h"

#include <X11/Xauth.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void expect(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr char kHost[] = "fuzzhost";

// The file libXau reads: a memory file named by XAUTHORITY.
int authorityFile()
{
    static const int fd = [] {
        const int made = ::memfd_create("fuzz-xauthority", 0);
        expect(made >= 0);
        const std::string name = "/proc/self/fd/" + std::to_string(made);
        ::setenv("XAUTHORITY", name.c_str(), 1);
        return made;
    }();
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1u << 16))
        return 0;
    // The first byte: the display's number.
    const unsigned number = data[0] % 12;
    const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::optional<std::string> cookie = orv::displayCookie(content, kHost, number);

    const int fd = authorityFile();
    expect(::ftruncate(fd, 0) == 0);
    expect(::pwrite(fd, content.data(), content.size(), 0) == ssize_t(content.size()));
    const std::string numberText = std::to_string(number);
    char xdm[] = "XDM-AUTHORIZATION-1";
    char magic[] = "MIT-MAGIC-COOKIE-1";
    char* names[] = {xdm, magic};
    int lengths[] = {int(std::strlen(xdm)), int(std::strlen(magic))};
    Xauth* best = ::XauGetBestAuthByAddr(FamilyLocal, std::strlen(kHost), kHost, (unsigned short)numberText.size(),
                                         numberText.c_str(), 2, names, lengths);
    const bool bestIsCookie = best && best->name_length == lengths[1]
                              && std::memcmp(best->name, magic, lengths[1]) == 0;
    expect(bool(cookie) == bestIsCookie);
    if (cookie)
        expect(*cookie == std::string(best->data ? best->data : "", best->data_length));
    if (best)
        ::XauDisposeAuth(best);
    return 0;
}
