#include "agent/agentsetup.h"

QString AgentSetup::installedGuiProgram()
{
    return QStringLiteral(ORV_INSTALLED_GUI_PATH);
}

QString AgentSetup::installedAuthProgram()
{
    return QStringLiteral(ORV_INSTALLED_AUTH_PATH);
}

QString AgentSetup::installedAgentProgram()
{
    return QStringLiteral(ORV_INSTALLED_AGENT_PATH);
}
