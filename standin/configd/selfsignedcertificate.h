#pragma once

#include <QByteArray>
#include <QString>

namespace orv {

// A fresh self-signed CA certificate in PEM form (a new P-256 key each time;
// the key is thrown away). Empty when OpenSSL fails.
QByteArray makeSelfSignedCertificatePem(const QString& commonName, int validDays = 365);

} // namespace orv
