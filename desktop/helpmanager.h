#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>

class QTcpSocket;
class QTimer;

// Opens the user documentation at a help topic: the installed page in the
// user's language, else in English, else the start page of the online
// documentation. Which online start page (the user's language or English)
// is decided once per run by a probe of the documentation server, made in
// the background; the page opens when the probe has an answer.
//
// Topics and anchors come from link targets of labels, so only plain names
// are accepted (anything else counts as a missing page), and a page is
// opened only when its real path lies inside the help directory.
class HelpManager : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kProbeTimeout{30000};

    // Where the pages are and whom the probe asks; tests point these at
    // their own directory and server.
    struct Setup
    {
        QString shareDir = QStringLiteral("/opt/orvanix/share");
        QString localeName;              // empty: the system locale's name
        QString host = QStringLiteral("download.orvanix.com");
        quint16 port = 80;               // the probe speaks plain HTTP
        std::chrono::milliseconds connectTimeout = kProbeTimeout;
        std::chrono::milliseconds answerTimeout = kProbeTimeout;
    };

    explicit HelpManager(QObject* parent = nullptr);
    HelpManager(const Setup& setup, QObject* parent);
    ~HelpManager() override;

    void openHelp(const QString& topic);
    void openHelp(const QString& topic, const QString& anchor);
    // The page of error codes, at `anchor`.
    void openErrorHelp(const QString& anchor);
    // The online start page, in the language the probe chose.
    void openOnline();

    QString language() const { return m_language; }
    QString version() const { return m_version; }
    QString localHelpDir() const { return m_localDir; }
    QString englishHelpDir() const { return m_englishDir; }
    QUrl onlineUrl() const { return m_onlineUrl; }
    QUrl englishOnlineUrl() const { return m_englishOnlineUrl; }
    bool isProbed() const { return m_probed; }

    // A topic or page name: letters, digits and "_".
    static bool isValidTopic(const QString& topic);
    // An anchor: letters, digits, "_" and "-"; empty is none.
    static bool isValidAnchor(const QString& anchor);
    // The help language of a locale name: its first two characters when
    // they are one to three letters ("C" stays "C"), else "en".
    static QString languageOf(const QString& localeName);
    // The application version up to its second dot: "11.1" of 11.1.17.x.
    static QString shortVersion(const QString& version);

private:
    void openPage(const QString& page, const QString& anchor);
    // The local page in `dir`, or an empty URL when it is missing or lies
    // outside the help directory.
    QUrl localPage(const QString& dir, const QString& page) const;
    void startProbe();
    void onProbeConnected();
    void onProbeAnswer();
    void finishProbe();
    void openChosenOnline();

    QString m_localDir;
    QString m_englishDir;
    QUrl m_onlineUrl;
    QUrl m_englishOnlineUrl;
    QString m_version;
    QString m_language;
    bool m_probed = false;
    bool m_onlineInLanguage = true;

    QString m_helpRoot;
    Setup m_setup;
    QTcpSocket* m_probe = nullptr;
    QTimer* m_probeTimer = nullptr;
    // An online page was asked for while the probe ran.
    bool m_openWhenProbed = false;
};
