/*
 * Keeps one token in memory and signals statusChanged on changes; setting an empty token discards
 * the old one silently.
 */
#include "ipc/privilegesmodel.h"

PrivilegesModel::PrivilegesModel(QObject* parent)
    : QObject(parent)
{
}

void PrivilegesModel::setToken(const std::string& token)
{
    m_token = token;
    if (!m_token.empty())
        emit statusChanged(true);
}

void PrivilegesModel::clear()
{
    m_token.clear();
    emit statusChanged(false);
}
