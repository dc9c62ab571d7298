#pragma once

#include <QByteArray>
#include <QList>

namespace orv {

// The administrator tokens that a stand-in configuration daemon has issued
// and not yet revoked. The file-check stand-in checks its tokens here too, as
// the real services share the daemon's tokens.
class TokenStore
{
public:
    // A fresh random opaque token, or the one scripted with setNextToken.
    QByteArray issue();
    // The next issue() hands out exactly these bytes (NUL and line feeds
    // included); used once.
    void setNextToken(const QByteArray& token) { m_next = token; }

    bool isValid(const QByteArray& token) const;
    // False when the token was not valid.
    bool revoke(const QByteArray& token);
    void clear() { m_tokens.clear(); }
    int count() const { return m_tokens.size(); }

private:
    QList<QByteArray> m_tokens;
    QByteArray m_next;
};

} // namespace orv
