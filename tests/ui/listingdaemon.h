#pragma once

// A file-check daemon for the object chooser's tests: answers LIST_DIR
// requests over a real local socket from the real file system, as the
// daemon does, and can be told to refuse chosen paths (the tests run as
// root in CI, where nothing is unreadable).

#include "fcheck_client_ipc.pb.h"
#include "ipc/fcipclink.h"
#include "ipc/privilegesmodel.h"
#include "tests/support/framedtestpeer.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocalSocket>
#include <QtTest>

namespace choosertest {

inline fc::DirEntry::Type typeOf(const QFileInfo& info)
{
    // isDir() follows links, so the link test must come first or a link to a directory would be
    // reported as a plain directory. A dangling link counts as a link to a file.
    if (info.isSymLink())
        return info.isDir() ? fc::DirEntry::DE_LINK_TO_DIR : fc::DirEntry::DE_LINK_TO_FILE;
    return info.isDir() ? fc::DirEntry::DE_DIR : fc::DirEntry::DE_FILE;
}

inline fc::ServerMessage listing(const fc::ClientMessage& request, const QHash<QByteArray, ov::ErrorCode>& refused)
{
    fc::ServerMessage answer;
    answer.set_tag(fc::ServerMessage::LIST_DIR_RESPONSE);
    answer.set_serial(request.serial());
    const QByteArray path = QByteArray::fromStdString(request.path());
    const QFileInfo info(QFile::decodeName(path));
    // A refusal takes precedence over the disk: a refused path answers with its chosen code even
    // if it does not exist or is a file.
    ov::ErrorCode error = refused.value(path, ov::EC_OK);
    if (error == ov::EC_OK && !info.exists())
        error = ov::EC_NO_SUCH_ENTRY;
    else if (error == ov::EC_OK && !info.isDir())
        error = ov::EC_NOT_A_DIRECTORY;
    if (error != ov::EC_OK) {
        answer.mutable_error()->set_code(error);
        return answer;
    }
    // System is needed for sockets, FIFOs and dangling links, which QDir otherwise leaves out.
    const QFileInfoList entries = QDir(info.filePath())
                                      .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        fc::DirEntry* e = answer.add_direntry();
        e->set_name(QFile::encodeName(entry.fileName()).toStdString());
        e->set_type(typeOf(entry));
        e->set_can_read(entry.isReadable());
    }
    return answer;
}

struct ListingDaemon
{
    ListingDaemon()
    {
        peer.setScript([this](const QByteArray& body) {
            QList<orvtest::FramedTestPeer::Answer> answers;
            fc::ClientMessage request;
            // A body that does not parse, or carries another tag, gets an empty answer list and so
            // no reply.
            if (!request.ParseFromArray(body.constData(), body.size())
                || request.tag() != fc::ClientMessage::LIST_DIR_REQUEST)
                return answers;
            if (silent)
                return answers;
            answers.append({orvtest::FramedTestPeer::frame(listing(request, refused)), 0, false});
            return answers;
        });
        if (!peer.listen())
            qFatal("test daemon cannot listen");
        socket.connectToServer(peer.path());
        if (!socket.waitForConnected(5000) || !peer.waitForClient())
            qFatal("test daemon unreachable");
        // The other end is this test process itself, so the link's peer check is replaced by one
        // that passes for any socket.
        link.setPeerCheck([](const QLocalSocket&) { return true; });
    }

    QList<QByteArray> listedPaths() const
    {
        QList<QByteArray> out;
        for (const fc::ClientMessage& m : peer.envelopes<fc::ClientMessage>())
            if (m.tag() == fc::ClientMessage::LIST_DIR_REQUEST)
                out << QByteArray::fromStdString(m.path());
        return out;
    }

    orvtest::FramedTestPeer peer;
    QHash<QByteArray, ov::ErrorCode> refused;
    bool silent = false; // answers nothing
    QLocalSocket socket;
    PrivilegesModel privileges;
    // Declared last because it takes pointers to the socket and the privileges: it is built after
    // them and destroyed before them.
    FcIPCLink link{&socket, &privileges, nullptr};
};

} // namespace choosertest
