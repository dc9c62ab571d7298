#pragma once

#include <QObject>

#include <string>

// Holds the administrator token: opaque bytes, kept and handed out byte for
// byte (NUL bytes included), never logged or stored.
class PrivilegesModel : public QObject
{
    Q_OBJECT
public:
    explicit PrivilegesModel(QObject* parent = nullptr);

    bool hasToken() const { return !m_token.empty(); }
    bool isEmpty() const { return m_token.empty(); }
    const std::string& token() const { return m_token; }

    // Replaces the token; reports true when the new one is not empty (every
    // time), nothing when it is empty.
    void setToken(const std::string& token);
    // Empties the token and always reports false.
    void clear();

signals:
    void statusChanged(bool root);

private:
    std::string m_token;
};
