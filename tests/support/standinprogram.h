#pragma once

// The main program's object graph (dependent mode) against the configuration
// and file-check stand-ins in this process, over real local sockets, with a
// sandbox directory the file-check stand-in may change.

#include "ipc/fcipclink.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "standin/configd/configdstandin.h"
#include "standin/faultplan.h"
#include "standin/fcheck/fcheckstandin.h"
#include "standin/standincontext.h"

#include "tests/support/environment.h"
#include "tests/support/tempdir.h"

#include <QFile>
#include <QStringList>

#include <chrono>
#include <memory>

#include <unistd.h>

namespace orvtest {

struct StandinProgram
{
    TempDir dir;
    orv::StandinContext context;
    orv::ConfigdStandin configd{&context};
    orv::FcheckStandin fcheck{&context};
    QString sandbox;
    std::unique_ptr<ModelInventory> inventory;

    // Not connected yet: connect() starts it.
    StandinProgram()
    {
        using namespace std::chrono_literals;
        context.setDataDir(dir.filePath(QStringLiteral("lib")));
        sandbox = dir.mkdir(QStringLiteral("sandbox"));
        fcheck.setSandboxRoot(sandbox);
        fcheck.setQuarantineDir(dir.mkdir(QStringLiteral("quarantine")));
        QString error;
        const QString fcheckSocket = dir.filePath(QStringLiteral("fcheck.sock"));
        if (!fcheck.listen(fcheckSocket, &error))
            qFatal("file-check stand-in: %s", qPrintable(error));
        context.setPeerSocketPath(QStringLiteral("fcheck"), fcheckSocket);
        const QString publicSocket = dir.filePath(QStringLiteral(".public"));
        if (!configd.listen(publicSocket, &error))
            qFatal("configuration stand-in: %s", qPrintable(error));
        orvtest::setEnv("ORV_PUBLIC_SOCKET", QFile::encodeName(publicSocket));

        inventory = std::make_unique<ModelInventory>();
        inventory->init(false);
        connections()->setRetryInterval(100ms);
    }
    ~StandinProgram() { inventory.reset(); }

    void connect() const { connections()->connectToConfigd(); }
    ConnectionManager* connections() const { return inventory->connectionManager(); }
    FcIPCLink* fcLink() const { return connections()->fcLink(); }

    // The next `times` start requests are refused with `code`.
    void refuseStarts(int times, ov::ErrorCode code)
    {
        orv::FaultRule refusal;
        refusal.tag = QStringLiteral("START_SCAN_RESPONSE");
        refusal.times = times;
        refusal.error = code;
        fcheck.faults().add(refusal);
    }

    // A user's scan of `paths`, as the scanner page starts one.
    void scan(const QStringList& paths) const
    {
        fc::ScanRequest request;
        request.set_origin(ov::APP_LINUX_GUI);
        request.set_origin_pid(quint32(::getpid()));
        request.set_comment("CustomScan");
        for (const QString& path : paths)
            request.add_included_path(QFile::encodeName(path).toStdString());
        fcLink()->sendStartScanRequest(request, true);
    }

    // A file below the sandbox; its path.
    QString write(const QString& name, const QByteArray& content) const
    {
        return dir.write(QStringLiteral("sandbox/") + name, content);
    }
};

} // namespace orvtest
