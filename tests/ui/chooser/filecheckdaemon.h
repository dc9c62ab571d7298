#pragma once

// The file-check daemon of the object chooser's tests: the file-check
// stand-in in this process, on its own socket in a private directory, and a
// file-check link connected to it. It lists the real file system, with the
// permission bits deciding also for root (a directory of mode 000 is refused).

#include "fcheck_client_ipc.pb.h"
#include "ipc/fcipclink.h"
#include "ipc/privilegesmodel.h"
#include "standin/fcheck/fcheckstandin.h"
#include "standin/standincontext.h"
#include "tests/support/tempdir.h"

#include <QLocalSocket>

namespace choosertest {

struct FileCheckDaemon
{
    FileCheckDaemon()
    {
        context.setDataDir(dir.filePath(QStringLiteral("lib")));
        QString error;
        if (!service.listen(dir.filePath(QStringLiteral("fcheck.sock")), &error))
            qFatal("file-check stand-in cannot listen: %s", qPrintable(error));
        socket.connectToServer(service.socketPath());
        if (!socket.waitForConnected(5000))
            qFatal("file-check stand-in unreachable");
        // The stand-in runs as this user; its peer check is the connector's.
        link.setPeerCheck([](const QLocalSocket&) { return true; });
    }

    // The next listing is refused with `code`.
    void refuseNext(ov::ErrorCode code)
    {
        orv::FaultRule rule;
        rule.tag = QStringLiteral("LIST_DIR_RESPONSE");
        rule.times = 1;
        rule.error = code;
        service.faults().add(rule);
    }

    // Listings from now on are never answered.
    void answerNothing()
    {
        orv::FaultRule rule;
        rule.tag = QStringLiteral("LIST_DIR_RESPONSE");
        rule.drop = true;
        service.faults().add(rule);
    }

    void dropConnection() { service.closeConnections(true); }

    // The paths of the LIST_DIR requests received, in order.
    QList<QByteArray> listedPaths() const
    {
        QList<QByteArray> out;
        for (const orv::ReceivedRequest& r : service.requests(QStringLiteral("LIST_DIR_REQUEST")))
            out << QByteArray::fromStdString(r.message<fc::ClientMessage>().path());
        return out;
    }

    orvtest::TempDir dir;
    orv::StandinContext context;
    orv::FcheckStandin service{&context};
    QLocalSocket socket;
    PrivilegesModel privileges;
    FcIPCLink link{&socket, &privileges, nullptr};
};

} // namespace choosertest
