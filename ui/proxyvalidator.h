#pragma once

#include <QRegularExpression>
#include <QValidator>

// Rates a proxy host field: a host name or a dotted IPv4 address, optionally
// behind "http://"; no port, path or other scheme. It never changes the text.
class ProxyValidator : public QValidator
{
    Q_OBJECT

public:
    explicit ProxyValidator(QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

private:
    const QRegularExpression m_host;
};
