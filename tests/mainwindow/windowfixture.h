#pragma once

#include "core/settings.h"
#include "ipc/inventory/connectionmanager.h"
#include "ipc/inventory/modelinventory.h"
#include "mainwindow/mainwindow.h"
#include "standin/configd/configdstandin.h"
#include "standin/cxagent/cxagentstandin.h"
#include "standin/standincontext.h"
#include "tests/support/environment.h"
#include "tests/support/framedtestpeer.h"
#include "tests/support/tempdir.h"

#include <QFile>
#include <QTest>

#include <chrono>
#include <memory>

namespace orvtest {

// The main program's object graph against the configuration-daemon stand-in
// on a real local socket: the inventory in dependent mode, retrying every
// 100 ms, and the main window built on it. The daemon may start listening
// later and go away at any time; a scripted peer can stand in as the
// file-check daemon, whose socket the configuration daemon then names.
struct Program
{
    TempDir dir;
    orv::StandinContext context;
    orv::ConfigdStandin configd{&context};
    FramedTestPeer fcheck;
    orv::CxAgentStandin cxagent{&context};
    std::unique_ptr<ModelInventory> inventory;
    std::unique_ptr<MainWindow> window;

    enum Daemon { Away, Listening };

    explicit Program(Daemon daemon = Listening, bool withWindow = true)
    {
        orvtest::setEnv("ORV_PUBLIC_SOCKET", QFile::encodeName(socketPath()));
        if (daemon == Listening)
            listen();
        inventory = std::make_unique<ModelInventory>();
        inventory->init(false);
        inventory->connectionManager()->setRetryInterval(std::chrono::milliseconds(100));
        // The stand-in runs as the user, whom the shipped program would not
        // trust with the token.
        inventory->connectionManager()->setElevationPeerCheck([](const QLocalSocket&) { return true; });
        if (withWindow)
            window = std::make_unique<MainWindow>(inventory.get());
    }
    ~Program()
    {
        window.reset();
        inventory.reset();
    }

    QString socketPath() const { return dir.filePath(QStringLiteral(".public")); }
    ConnectionManager* connections() const { return inventory->connectionManager(); }

    bool listen()
    {
        QString error;
        const bool ok = configd.listen(socketPath(), &error);
        if (!ok)
            qWarning("stand-in: %s", qPrintable(error));
        return ok;
    }
    // The daemon goes away: new connections are refused, open ones dropped.
    void dropDaemon()
    {
        configd.stopListening();
        configd.closeConnections(true);
    }
    // A file-check daemon that accepts the program and answers nothing.
    bool serveFileCheck()
    {
        if (!fcheck.listen())
            return false;
        context.setPeerSocketPath(QStringLiteral("fcheck"), fcheck.path());
        return true;
    }
    // The central-protection agent, which the configuration daemon names
    // while central protection is on.
    bool serveCxAgent()
    {
        QString error;
        if (!cxagent.listen(dir.filePath(QStringLiteral(".cxagent")), &error)) {
            qWarning("stand-in: %s", qPrintable(error));
            return false;
        }
        context.setPeerSocketPath(QStringLiteral("cxagent"), cxagent.socketPath());
        return true;
    }
    bool waitConnected(int timeoutMs = 10000)
    {
        return QTest::qWaitFor([this] { return connections()->isConfigdConnected(); }, timeoutMs);
    }
};

// Forgets the window's stored geometry (the store is shared by every test of
// a run).
inline void clearWindowSettings()
{
    Settings settings;
    QSettings store(settings.fileName(), QSettings::IniFormat);
    for (const Settings::Key key : {Settings::WindowGeometry, Settings::WindowScreenNumber, Settings::WindowFullScreen,
                                    Settings::WindowMaximized, Settings::WindowMinimumHeight})
        store.remove(settings.keyPath(Settings::General, key));
    store.sync();
}

} // namespace orvtest
