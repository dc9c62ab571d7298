// orv-ownfiles: one member of the programs' own files, used as a program
// uses it and nothing more, in a process of its own (the log's file is
// opened once per process), with the program's names: the folders are
// those that HOME, XDG_* and TMPDIR name.
//
// Usage: orv-ownfiles log|agent|runtime [--user UID]
//   log      the main program's message handling, then one warning
//            ("a line of this run"): in the log when it is used
//   agent    the agent's administrator messages: one new message with a
//            picture (its store and the picture written), then the end of
//            the agent (the pictures' folder cleared)
//   runtime  the single-instance channel of the main program: its private
//            folder, its lock file and its socket
//   --user UID  runs as that user and group, without others; HOME is
//            entered before the user changes and named through the process's
//            working folder, so that the user need not reach it from the root
// Exit code 0, 2 for a wrong command line.
#include "agent/model/adminmessagesmodel.h"
#include "core/programsetup.h"
#include "core/qtlocalpeer.h"
#include "core/version.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[2], "--user") == 0) {
        const long user = std::strtol(argv[3], nullptr, 10);
        const char* home = std::getenv("HOME");
        if (!home || ::chdir(home) != 0 || ::setgroups(0, nullptr) != 0 || ::setgid(gid_t(user)) != 0
            || ::setuid(uid_t(user)) != 0 || ::setenv("HOME", "/proc/self/cwd", 1) != 0) {
            std::perror("orv-ownfiles: cannot become the user");
            return 2;
        }
        argc = 2;
    }
    QCoreApplication app(argc, argv);
    app.setOrganizationName(QString::fromLatin1(orv::kOrganisationName));
    const char* member = argc == 2 ? argv[1] : "";
    if (std::strcmp(member, "log") == 0) {
        app.setApplicationName(QStringLiteral("orvane-gui"));
        orv::installMessageHandling();
        qWarning("a line of this run");
    } else if (std::strcmp(member, "agent") == 0) {
        app.setApplicationName(QStringLiteral("orvane-gui-agent"));
        google::protobuf::RepeatedPtrField<ov::Message> batch;
        ov::Message* message = batch.Add();
        message->set_acquisition_time(1);
        message->set_message("from the administrator");
        message->set_logotype_bmp_file("BM picture");
        AdminMessagesModel model;
        model.updateAdminMessages(batch);
    } else if (std::strcmp(member, "runtime") == 0) {
        app.setApplicationName(QStringLiteral("orvane-gui"));
        QtLocalPeer peer(nullptr, QStringLiteral("orv-ownfiles"));
        peer.isClient();
    } else {
        std::fputs("usage: orv-ownfiles log|agent|runtime\n", stderr);
        return 2;
    }
    return 0;
}
