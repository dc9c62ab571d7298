#pragma once

// What the link targets share: an application object, every trace category
// switched on (so the redacting printer runs on every accepted message) and
// the lines thrown away.

#include <QCoreApplication>
#include <QLoggingCategory>

namespace fuzzlink {

inline void setUp()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = nullptr;
    if (app)
        return;
    app = new QCoreApplication(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Traces on; the links' plain warnings (a closed socket) only cost time.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true\ndefault.warning=false"));
}

} // namespace fuzzlink
