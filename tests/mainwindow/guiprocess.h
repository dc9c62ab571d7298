#pragma once

// The build tree's orvane-gui seen from outside, as a running process: its
// single-instance channel and its command line.
#include "core/peerframereader.h"
#include "core/qtlocalpeer.h"

#include "tests/support/subprocess.h"
#include "tests/support/unixclient.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

namespace orvtest {

// The channel of the build tree's orvane-gui: named after the file name's
// first six letters, the CRC of its path and the user id, in the private
// runtime directory.
inline QString guiSocketPath()
{
    const QByteArray program = QFile::encodeName(
        QFileInfo(programPath(QStringLiteral("orvane-gui"))).canonicalFilePath());
    return QtLocalPeer::privateRuntimeDirectory()
           + QStringLiteral("/qtsingleapp-orvane-%1-%2")
                 .arg(qChecksum(program.constData(), uint(program.size())), 0, 16)
                 .arg(::getuid(), 0, 16);
}

// True once a copy answers on the channel (its event loop runs), within
// `timeoutMs` (a start's or a restart's time by default). The probe is an
// empty text, which the copy only logs as unreadable.
inline bool waitGuiServing(int timeoutMs = programStartMs())
{
    return QTest::qWaitFor(
        [] {
            UnixClient probe;
            if (!probe.connectTo(guiSocketPath()) || !probe.send(orv::PeerFrameReader::frame({})))
                return false;
            probe.waitFor(3, scaledMs(2000));
            return probe.received() == "ack";
        },
        timeoutMs);
}

// The process's arguments as the kernel has them, each ended by a zero byte.
inline QByteArray processCmdline(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace orvtest
