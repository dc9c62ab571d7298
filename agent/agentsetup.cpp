/*
 * Supplies the default program paths, from build-time macros and, for the authentication tool,
 * from AuthProcessKeeper's constant.
 */
#include "agent/agentsetup.h"

#include "ipc/authprocesskeeper.h"

QString AgentSetup::installedGuiProgram()
{
    return QStringLiteral(ORV_INSTALLED_GUI_PATH);
}

QString AgentSetup::installedAuthProgram()
{
    return AuthProcessKeeper::kProgram;
}

QString AgentSetup::installedAgentProgram()
{
    return QStringLiteral(ORV_INSTALLED_AGENT_PATH);
}
