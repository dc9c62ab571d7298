#pragma once

#include <QByteArray>
#include <QString>

namespace orvtest {

// The configuration file that a program in autonomous mode writes into its
// run directory for its private configuration daemon (debug output off,
// nothing overridden by the environment).
inline QByteArray autonomousIni(const QString& runDir)
{
    const QByteArray dir = runDir.toUtf8();
    QByteArray ini = "[Root]\nLog = Stderr\nLogLevel = WARNING\nPublicSocketPath = " + dir + "/.public\n"
                     "AdminSocketPath = \nCoreEnginePath = /var/opt/orvanix/lib/orvane32.dll\n"
                     "VirusBaseDir = /var/opt/orvanix/bases\nRunDir = " + dir + "/run\nVarLibDir = " + dir + "/lib\n"
                     "DefaultLogLevel = NOTICE\n[ScanEngine]\nExePath = /opt/orvanix/bin/orvane-se\nMaxForks = \n"
                     "MaxForksPerFile = \n[FileCheck]\nExePath = /opt/orvanix/bin/orvane-filecheck\nLogLevel = WARNING\n";
    for (const char* section : {"Update", "CXAgent", "NetCheck", "HTTPD", "SNMPD", "StatD", "ClamD", "ICAPD",
                                "SMBCorvel", "GateD", "MailD", "LookupD", "Antispam", "CloudD", "VPND", "MeshD",
                                "MacCorvel", "MacFirewall", "LinuxCorvel", "NSS", "LinuxFirewall"})
        ini += "[" + QByteArray(section) + "]\nExePath =\n";
    return ini;
}

} // namespace orvtest
