/*
 * Issued tokens live in one list: issue() appends a random or scripted token, isValid() searches
 * the list and revoke() takes an entry out.
 */
#include "standin/tokenstore.h"

#include <QRandomGenerator>

namespace orv {

namespace {
constexpr int kTokenSize = 32;

// Comparison whose time does not depend on where the tokens differ.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}
} // namespace

QByteArray TokenStore::issue()
{
    QByteArray token;
    // Tests for null, not empty, so a scripted token of zero length still counts.
    if (!m_next.isNull()) {
        token = m_next;
        m_next = QByteArray();
    } else {
        token.resize(kTokenSize);
        // The count is in 32-bit words: 32 / 4 = 8 fill the token.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(token.data()), kTokenSize / 4);
    }
    m_tokens.append(token);
    return token;
}

bool TokenStore::isValid(const QByteArray& token) const
{
    bool found = false;
    // Goes on after a match, so the match's position does not shorten the loop.
    for (const QByteArray& known : m_tokens)
        found |= sameBytes(known, token);
    return found;
}

bool TokenStore::revoke(const QByteArray& token)
{
    for (int i = 0; i < m_tokens.size(); ++i) {
        if (sameBytes(m_tokens.at(i), token)) {
            // Removes one entry only: a scripted token issued twice stays valid until revoked
            // twice.
            m_tokens.removeAt(i);
            return true;
        }
    }
    return false;
}

} // namespace orv
