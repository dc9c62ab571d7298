/*
 * Keeps each frame body that arrives as a parsed fc::ServerMessage and lets a test wait on that
 * history. The handler set up in the constructor appends to m_received, and the waitFor overloads
 * search that list from its start, so an answer that came before the wait still matches. On the
 * way out, request stamps a serial, which waitForAnswer then looks for together with a tag. Call
 * clear between steps when an old message could satisfy the next wait.
 */
#pragma once

// A bare client of the file-check stand-in for its tests: the framed test
// client, with every answer parsed strictly (a frame missing a required field
// counts as broken) and a hook that runs as each one arrives, so that a test
// can look at the databases at that moment.

#include "tests/support/framedtestclient.h"
#include "tests/support/waituntil.h"

#include "fcheck_client_ipc.pb.h"

#include <functional>

namespace fchecktest {

class Client
{
public:
    Client()
    {
        // The handler captures this, so the object has to stay at one address for as long as
        // m_client can emit.
        QObject::connect(&m_client, &orvtest::FramedTestClient::frameReceived, &m_client,
                         [this](const QByteArray& body) {
                             fc::ServerMessage message;
                             // The partial parse tolerates missing required fields, so
                             // IsInitialized has to look for them; either failure adds one to
                             // m_broken.
                             if (!message.ParsePartialFromArray(body.constData(), body.size())
                                 || !message.IsInitialized())
                                 ++m_broken;
                             // A broken frame is stored too, with whatever could be read.
                             // Appending comes before the callback, which therefore finds the
                             // message in received() already.
                             m_received.append(message);
                             if (m_onMessage)
                                 m_onMessage(message);
                         });
    }

    bool connectTo(const QString& path) { return m_client.connectTo(path); }
    bool isConnected() const { return m_client.isConnected(); }

    bool send(const fc::ClientMessage& message) { return m_client.send(message); }
    // Sends with this client's next serial; returns the serial.
    quint32 request(fc::ClientMessage message)
    {
        // The first serial is 1. The message came by value, so the caller's own copy keeps its old
        // serial.
        message.set_serial(++m_serial);
        send(message);
        return m_serial;
    }
    void sendTag(fc::ClientMessage::ClientMessageTag tag)
    {
        fc::ClientMessage message;
        message.set_tag(tag);
        send(message);
    }
    void subscribeToScanInfo(quint32 intervalMs, bool clean, bool errors, bool threats)
    {
        fc::ClientMessage message;
        message.set_tag(fc::ClientMessage::SUBSCRIBE_TO_SCAN_INFO);
        fc::ScanInfoOptions* options = message.mutable_info_options();
        options->set_progress_interval_ms(intervalMs);
        options->set_report_clean(clean);
        options->set_report_errors(errors);
        options->set_report_threats(threats);
        send(message);
    }

    void onMessage(std::function<void(const fc::ServerMessage&)> callback) { m_onMessage = std::move(callback); }

    QList<fc::ServerMessage> received() const { return m_received; }
    QList<fc::ServerMessage> received(fc::ServerMessage::ServerMessageTag tag) const
    {
        QList<fc::ServerMessage> out;
        for (const fc::ServerMessage& message : m_received) {
            if (message.tag() == tag)
                out.append(message);
        }
        return out;
    }
    // The serial counter and the broken-frame count go on unchanged.
    void clear() { m_received.clear(); }
    int brokenFrames() const { return m_broken; }

    // The oldest match wins and is copied to out; without a match out is left untouched.
    bool waitFor(const std::function<bool(const fc::ServerMessage&)>& match, fc::ServerMessage* out = nullptr,
                 int timeoutMs = 5000)
    {
        auto find = [&] {
            for (const fc::ServerMessage& message : qAsConst(m_received)) {
                if (match(message)) {
                    if (out)
                        *out = message;
                    return true;
                }
            }
            return false;
        };
        return orvtest::waitUntil(find, timeoutMs);
    }
    bool waitFor(fc::ServerMessage::ServerMessageTag tag, fc::ServerMessage* out = nullptr)
    {
        return waitFor([tag](const fc::ServerMessage& m) { return m.tag() == tag; }, out);
    }
    // The answer with this tag and serial.
    bool waitForAnswer(fc::ServerMessage::ServerMessageTag tag, quint32 serial, fc::ServerMessage* out,
                       int timeoutMs = 5000)
    {
        return waitFor([&](const fc::ServerMessage& m) { return m.tag() == tag && m.serial() == serial; }, out,
                       timeoutMs);
    }

private:
    orvtest::FramedTestClient m_client;
    QList<fc::ServerMessage> m_received;
    std::function<void(const fc::ServerMessage&)> m_onMessage;
    quint32 m_serial = 0;
    int m_broken = 0;
};

} // namespace fchecktest
