#pragma once

#include "resources/resources.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace orvtest {

// A session in `locale` ("de_DE") for the widgets made while it lasts: Qt's
// catalogue and the program's own (`prefix`, from the resources) loaded as
// the programs load them for the session's locale, and that locale the
// default one. Undone when it goes.
class SessionLanguage
{
public:
    explicit SessionLanguage(const QString& locale, const QString& prefix = QStringLiteral("orvane-unix-gui_"))
        : m_previous(QLocale())
    {
        orv::initResources();
        QLocale::setDefault(QLocale(locale));
        m_qt.load(QStringLiteral("qt_") + locale, QLibraryInfo::location(QLibraryInfo::TranslationsPath));
        QCoreApplication::installTranslator(&m_qt);
        m_loaded = m_own.load(prefix + locale, QStringLiteral(":/"));
        QCoreApplication::installTranslator(&m_own);
    }
    ~SessionLanguage()
    {
        QCoreApplication::removeTranslator(&m_own);
        QCoreApplication::removeTranslator(&m_qt);
        QLocale::setDefault(m_previous);
    }
    SessionLanguage(const SessionLanguage&) = delete;
    SessionLanguage& operator=(const SessionLanguage&) = delete;

    // Whether the program's catalogue was found.
    bool isLoaded() const { return m_loaded; }

private:
    QLocale m_previous;
    QTranslator m_qt;
    QTranslator m_own;
    bool m_loaded = false;
};

} // namespace orvtest
