#pragma once

#include "error.pb.h"

#include <QObject>

// The result of the tool's connect-to-central-protection request.
class AuthCXModel : public QObject
{
    Q_OBJECT
public:
    explicit AuthCXModel(QObject* parent = nullptr);

    // Asks to give up a pending attempt. Nothing in the tool sends a
    // disconnect request on it: the dialog waits for the daemon's answer to
    // the connect request.
    void disconnectFromCx();

signals:
    // The daemon answered the connect request (EC_OK: connected).
    void connected(ov::ErrorCode err);
    void disconnectFromCXRequest();

public slots:
    void onConnected(ov::ErrorCode err);
};
