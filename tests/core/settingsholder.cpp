// orv-settingsholder: one program's settings store and nothing more, in a
// process of its own (a store's view of the file is shared by every store
// of one process, so a second program needs a second process). It opens the
// store, makes one change, says on standard output whether the change was
// written ("written") or held back ("held: " and the message for the user),
// and says "written" again once a retry has written what was held back. It
// runs until a signal ends it as the programs end, with the store's last
// write on the way out.
//
// Usage: orv-settingsholder ORGANISATION VERSION SECTION KEY VALUE
//                           [--also SECTION KEY VALUE]...
//                           [--retry MS] [--user UID] [--stop-at-start]
//   ORGANISATION  the folder of the file in XDG_CONFIG_HOME
//   VERSION       the application version the store compares
//   SECTION KEY   names of Settings::Section and Settings::Key
//   VALUE         stored as text
//   --also        another key of the same change, written with it as one
//   --retry MS    the period of the store's retries (default its own)
//   --user UID    runs as that user and group, without others; the file is
//                 reached through the folder XDG_CONFIG_HOME names, which
//                 that user need not be able to reach from the root
//   --stop-at-start  stops itself (SIGSTOP) in the store's start, with the
//                 store's lock held and the file read: a program stopped
//                 by a debugger or a frozen session; SIGCONT goes on
// Exit code 0 after a signal, 2 for a wrong command line or set-up.
#include "core/programsetup.h"
#include "core/settings.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QTimer>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <unistd.h>

namespace {

int usage()
{
    std::fputs("usage: orv-settingsholder ORGANISATION VERSION SECTION KEY VALUE [--also SECTION KEY VALUE]... "
               "[--retry MS] [--user UID] [--stop-at-start]\n",
               stderr);
    return 2;
}

void say(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6)
        return usage();
    long retryMs = -1;
    long user = -1;
    bool stopAtStart = false;
    // Section, key and value of each key of the change.
    QList<std::array<const char*, 3>> keys{{argv[3], argv[4], argv[5]}};
    for (int i = 6; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stop-at-start") == 0)
            stopAtStart = true;
        else if (i + 3 < argc && std::strcmp(argv[i], "--also") == 0)
            keys.append({argv[i + 1], argv[i + 2], argv[i + 3]}), i += 3;
        else if (i + 1 < argc && std::strcmp(argv[i], "--retry") == 0)
            retryMs = std::strtol(argv[++i], nullptr, 10);
        else if (i + 1 < argc && std::strcmp(argv[i], "--user") == 0)
            user = std::strtol(argv[++i], nullptr, 10);
        else
            return usage();
    }
    if (user >= 0) {
        // The folder is entered before the user changes, and named through
        // the process's own view of it from then on.
        const char* config = std::getenv("XDG_CONFIG_HOME");
        if (!config || ::chdir(config) != 0 || ::setgroups(0, nullptr) != 0 || ::setgid(gid_t(user)) != 0
            || ::setuid(uid_t(user)) != 0 || ::setenv("XDG_CONFIG_HOME", "/proc/self/cwd", 1) != 0) {
            std::perror("orv-settingsholder: cannot become the user");
            return 2;
        }
    }

    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromLocal8Bit(argv[1]));
    QCoreApplication::setApplicationVersion(QString::fromLocal8Bit(argv[2]));
    orv::installSignalReactions(&app, QStringLiteral("settings holder"));

    const QMetaObject& meta = Settings::staticMetaObject;
    QList<Settings::Change> change;
    for (const auto& [sectionName, keyName, value] : keys) {
        bool sectionOk = false;
        bool keyOk = false;
        const int section = meta.enumerator(meta.indexOfEnumerator("Section")).keyToValue(sectionName, &sectionOk);
        const int key = meta.enumerator(meta.indexOfEnumerator("Key")).keyToValue(keyName, &keyOk);
        if (!sectionOk || !keyOk)
            return usage();
        change.append({Settings::Key(key), Settings::Section(section), QString::fromLocal8Bit(value)});
    }

    if (stopAtStart)
        Settings::setStartHook([] { ::raise(SIGSTOP); });
    Settings store;
    Settings::setStartHook({});
    if (retryMs > 0)
        store.setRetryInterval(std::chrono::milliseconds(retryMs));
    if (change.size() == 1)
        store.setValue(change.first().value, change.first().key, change.first().section);
    else
        store.setValues(change);
    bool written = store.isWritten();
    say(written ? QByteArray("written") : "held: " + store.writeFailure().toLocal8Bit());
    // The retry has no signal of its own; its outcome is looked at often.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (store.isWritten() != written) {
            written = store.isWritten();
            say(written ? QByteArray("written") : QByteArray("held again"));
        }
    });
    watch.start(20);
    return app.exec();
}
