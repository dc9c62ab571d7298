// A program that writes where it is told in the forms a scan of the source
// misses, for tst_roottrace: the trace must see each of them.
// Usage: orv-rootwriter <form> <path> [name]
//   copy-file     std::filesystem::copy_file of this program over <path>
//   open          open(2) written without "::"
//   open64        open64
//   mode-variable fopen with its mode held in a variable
//   create-dirs   std::filesystem::create_directories
//   relative      chdir to <path>, then mkdir <name> by a relative name
//   child         a forked child writes <path>
//   thread        another thread writes <path>
//   read          only reads <path>
//   run           a forked child runs the program <path> (execv), waited for
//   daemon        a child of a child, in a session of its own, waits forever
//                 with <path> open for reading; this program ends at once
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

bool streamWrite(const char* path)
{
    std::ofstream out(path, std::ios::trunc);
    out << "written\n";
    return bool(out);
}

bool run(const std::string& form, const char* path, const char* name)
{
    using namespace std;
    if (form == "copy-file") {
        error_code error;
        filesystem::copy_file("/proc/self/exe", path, filesystem::copy_options::overwrite_existing, error);
        return !error;
    }
    if (form == "open" || form == "open64") {
        const int fd = form == "open" ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600)
                                      : open64(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const bool ok = fd >= 0 && write(fd, "written\n", 8) == 8;
        if (fd >= 0)
            close(fd);
        return ok;
    }
    if (form == "mode-variable") {
        const char* mode = getenv("ORV_WRITER_MODE") ? getenv("ORV_WRITER_MODE") : "a";
        FILE* file = fopen(path, mode);
        const bool ok = file && fputs("written\n", file) >= 0;
        if (file)
            fclose(file);
        return ok;
    }
    if (form == "create-dirs") {
        error_code error;
        filesystem::create_directories(path, error);
        return !error;
    }
    if (form == "relative")
        return name && chdir(path) == 0 && mkdir(name, 0700) == 0;
    if (form == "child") {
        const pid_t child = fork();
        if (child == 0)
            _exit(streamWrite(path) ? 0 : 1);
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (form == "thread") {
        bool ok = false;
        std::thread writer([&] { ok = streamWrite(path); });
        writer.join();
        return ok;
    }
    if (form == "run") {
        const pid_t child = fork();
        if (child == 0) {
            execl(path, path, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status);
    }
    if (form == "daemon") {
        const pid_t child = fork();
        if (child == 0) {
            setsid();
            if (fork() == 0) {
                const int fd = open(path, O_RDONLY | O_CLOEXEC);
                for (;;)
                    pause();
                close(fd);
            }
            _exit(0);
        }
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (form == "read") {
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);
        return bool(in);
    }
    fprintf(stderr, "orv-rootwriter: unknown form %s\n", form.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: orv-rootwriter <form> <path> [name]\n");
        return 2;
    }
    if (!run(argv[1], argv[2], argc > 3 ? argv[3] : nullptr)) {
        fprintf(stderr, "orv-rootwriter: %s %s: %s\n", argv[1], argv[2], strerror(errno));
        return 1;
    }
    return 0;
}
