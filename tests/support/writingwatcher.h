#pragma once
// Another user who tries to write what appears in a folder, as soon as it
// appears: the check that a file is never open to that user, at any moment
// of its making.
#include "tests/support/subprocess.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvtest {

// A process of `user` (in a group of the same number alone) that watches
// `folder` for new files and opens each for writing as soon as it appears,
// as another user with a right to the folder's new files can. With
// AndSubfolders it watches every folder made below it too, from the moment
// it sees one (and tries what is in it by then), and also files renamed
// into them. With UntilGone it tries each new file again and again, as
// long as it is refused, until it opens it or the file is gone from its
// name: a moment in the file's making when the user may write it is met
// whenever it comes. It keeps what it opened, and says over a pipe what
// each file met: 'o' opened, 'r' refused (every time), 'g' gone already
// at the first try. Stopped, it writes through every descriptor it kept
// and ends. It reaches the folder through a descriptor: only the folder
// itself has to let the user in.
class WritingWatcher
{
public:
    enum Reach { FolderOnly, AndSubfolders };
    enum Tries { Once, UntilGone };

    WritingWatcher(const QString& folder, uid_t user, Reach reach = FolderOnly, Tries tries = Once)
    {
        int control[2];
        int reports[2];
        if (::pipe2(control, O_CLOEXEC) != 0 || ::pipe2(reports, O_CLOEXEC) != 0)
            qFatal("cannot make the watcher's pipes");
        const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(control[1]);
            ::close(reports[0]);
            Child{reach == AndSubfolders, tries == UntilGone, reports[1]}.watch(dir, user, control[0]);
        }
        ::close(dir);
        ::close(control[0]);
        ::close(reports[1]);
        m_control = control[1];
        m_reports = reports[0];
    }
    ~WritingWatcher()
    {
        if (m_pid > 0)
            stop();
        if (m_control >= 0)
            ::close(m_control);
        ::close(m_reports);
    }
    WritingWatcher(const WritingWatcher&) = delete;
    WritingWatcher& operator=(const WritingWatcher&) = delete;

    // Whether its watch is set, waited for.
    bool waitReady()
    {
        while (!m_ready && m_pid > 0 && read(scaledMs(10000))) {}
        return m_ready;
    }
    // What it said so far.
    void collect()
    {
        while (read(0)) {}
    }
    // Ends it; whether it ended as it should, having written through what
    // it kept.
    bool stop()
    {
        ::close(m_control);
        m_control = -1;
        while (read(scaledMs(10000))) {}
        int status = 0;
        const bool ended = ::waitpid(m_pid, &status, 0) == m_pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        m_pid = -1;
        return ended;
    }

    int opened = 0;
    int refused = 0;
    int gone = 0;

private:
    // Reads what it said within `ms`; false at its end or when it said
    // nothing.
    bool read(int ms)
    {
        pollfd ready{m_reports, POLLIN, 0};
        if (::poll(&ready, 1, ms) <= 0)
            return false;
        char said[256];
        const ssize_t size = ::read(m_reports, said, sizeof said);
        for (ssize_t i = 0; i < size; ++i) {
            m_ready = m_ready || said[i] == '+';
            opened += said[i] == 'o';
            refused += said[i] == 'r';
            gone += said[i] == 'g';
        }
        return size > 0;
    }

    // The child: system calls only.
    struct Child
    {
        bool subfolders;
        bool untilGone;
        int reports;
        int events = -1;
        // The folders watched, by watch descriptor.
        int watches[64] = {};
        int folders[64] = {};
        int watched = 0;
        int kept[512] = {};
        int keptCount = 0;

        void say(char met)
        {
            if (::write(reports, &met, 1) != 1)
                ::_exit(13);
        }
        // Opens `name` in `folder` for writing (while it is refused and
        // there, with untilGone), and keeps what it opened.
        void tryWriting(int folder, const char* name)
        {
            int fd = ::openat(folder, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0 && (errno == EISDIR || errno == ELOOP))
                return; // a folder or a link: nothing to write
            const bool refused = fd < 0 && errno != ENOENT;
            // Bounded: a file that stays (the saved one, renamed into a
            // folder watched for renames) is not tried for good.
            for (long again = 0; untilGone && fd < 0 && errno != ENOENT && again < 2000000; ++again)
                fd = ::openat(folder, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0 && keptCount < 512)
                kept[keptCount++] = fd;
            else if (fd >= 0)
                ::close(fd);
            say(fd >= 0 ? 'o' : refused ? 'r' : 'g');
        }
        // Watches `folder` (given to the watch); a subfolder's files made
        // before its watch are tried, and its own subfolders watched.
        void add(int folder, bool subfolder)
        {
            // The folder through its descriptor, whatever its path.
            char path[32] = "/proc/self/fd/";
            char digits[12];
            int count = 0;
            for (int n = folder; n > 0 || count == 0; n /= 10)
                digits[count++] = char('0' + n % 10);
            for (int i = 0; i < count; ++i)
                path[14 + i] = digits[count - 1 - i];
            path[14 + count] = 0;
            const int watch = ::inotify_add_watch(events, path, subfolders ? IN_CREATE | IN_MOVED_TO : IN_CREATE);
            if (watch < 0 || watched == 64)
                ::_exit(11);
            watches[watched] = watch;
            folders[watched++] = folder;
            if (!subfolder)
                return;
            const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            alignas(dirent64) char buffer[4096];
            for (ssize_t size; listing >= 0 && (size = ::getdents64(listing, buffer, sizeof buffer)) > 0;) {
                for (ssize_t at = 0; at < size;) {
                    const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
                    at += entry->d_reclen;
                    const char* name = entry->d_name;
                    if (name[0] == '.' && (!name[1] || (name[1] == '.' && !name[2])))
                        continue;
                    if (entry->d_type == DT_DIR)
                        enter(folder, name);
                    else
                        tryWriting(folder, name);
                }
            }
            if (listing >= 0)
                ::close(listing);
        }
        void enter(int folder, const char* name)
        {
            const int sub = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0)
                add(sub, true);
        }
        int folderOf(int watch) const
        {
            for (int i = 0; i < watched; ++i)
                if (watches[i] == watch)
                    return folders[i];
            return -1;
        }

        [[noreturn]] void watch(int dir, uid_t user, int control)
        {
            if (dir < 0 || ::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
                ::_exit(10);
            // Nothing of the test's but its own ends: a pipe of another
            // watcher kept open here would not tell that one to stop.
            int own[3] = {dir, control, reports};
            std::sort(own, own + 3);
            unsigned from = 3;
            for (const int fd : own) {
                if (unsigned(fd) > from)
                    ::close_range(from, unsigned(fd) - 1, 0);
                from = std::max(from, unsigned(fd) + 1);
            }
            ::close_range(from, ~0U, 0);
            events = ::inotify_init1(IN_CLOEXEC);
            if (events < 0)
                ::_exit(11);
            add(dir, false);
            say('+');
            alignas(inotify_event) char buffer[4096];
            for (;;) {
                pollfd ready[2] = {{events, POLLIN, 0}, {control, POLLIN, 0}};
                if (::poll(ready, 2, -1) < 0)
                    ::_exit(12);
                if (ready[1].revents)
                    break;
                const ssize_t size = ::read(events, buffer, sizeof buffer);
                for (ssize_t at = 0; at < size;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                    at += ssize_t(sizeof(inotify_event) + event->len);
                    const int folder = folderOf(event->wd);
                    if (!event->len || folder < 0)
                        continue;
                    if (event->mask & IN_ISDIR) {
                        if (subfolders)
                            enter(folder, event->name);
                    } else {
                        tryWriting(folder, event->name);
                    }
                }
            }
            static const char text[] = "the watcher's\n";
            for (int i = 0; i < keptCount; ++i)
                if (::pwrite(kept[i], text, sizeof text - 1, 0) != sizeof text - 1)
                    ::_exit(14);
            ::_exit(0);
        }
    };

    pid_t m_pid = -1;
    int m_control = -1;
    int m_reports = -1;
    bool m_ready = false;
};

} // namespace orvtest
