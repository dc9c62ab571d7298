/*
 * Finds the documentation page for a request and hands its URL to the desktop. Each request goes
 * through openPage(), which tries the local directories and falls back to openOnline(). The first
 * online request starts a probe over a socket and a single-shot timer; connection, answer, error
 * and timeout arrive as signals, so nothing here blocks. The probe's outcomes meet in
 * finishProbe(), which records that the probe is over and opens the page if one is waiting.
 */
#include "desktop/helpmanager.h"

#include "core/logging.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

namespace {

const QString kErrorPage = QStringLiteral("ov_8_errors");

} // namespace

HelpManager::HelpManager(QObject* parent)
    : HelpManager(Setup(), parent)
{
}

HelpManager::HelpManager(const Setup& setup, QObject* parent)
    : QObject(parent)
    , m_setup(setup)
{
    const QString localeName = setup.localeName.isEmpty() ? QLocale::system().name() : setup.localeName;
    m_language = languageOf(localeName);
    // The application's version must be set before the manager is built: it is read once here and
    // becomes part of both online URLs.
    m_version = shortVersion(QCoreApplication::applicationVersion());

    m_helpRoot = QStringLiteral("%1/orvane-gui/help/").arg(setup.shareDir);
    m_localDir = m_helpRoot + m_language + QLatin1Char('/');
    m_englishDir = m_helpRoot + QStringLiteral("en/");

    const QString path = QStringLiteral("/pub/orvane/unix/workstation/%1/documentation/html/%2/");
    const QString base = QStringLiteral("https://%1").arg(setup.host);
    m_onlineUrl = QUrl(base + path.arg(m_version, m_language), QUrl::TolerantMode);
    m_englishOnlineUrl = QUrl(base + path.arg(m_version, QStringLiteral("en")), QUrl::TolerantMode);

    qCDebug(lcHelp).noquote() << "Locale:" << m_language;
    qCDebug(lcHelp).noquote() << "Help files path:" << m_localDir;
}

HelpManager::~HelpManager() = default;

bool HelpManager::isValidTopic(const QString& topic)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]+$"));
    return pattern.match(topic).hasMatch();
}

bool HelpManager::isValidAnchor(const QString& anchor)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]*$"));
    return pattern.match(anchor).hasMatch();
}

QString HelpManager::languageOf(const QString& localeName)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z]{1,3}$"));
    const QString language = localeName.left(2);
    return pattern.match(language).hasMatch() ? language : QStringLiteral("en");
}

QString HelpManager::shortVersion(const QString& version)
{
    // For "11.1.17" the dots are at 2 and 4, so the first 4 characters, "11.1", remain. A version
    // with fewer than two dots is returned whole.
    const int first = version.indexOf(QLatin1Char('.'));
    const int second = first < 0 ? -1 : version.indexOf(QLatin1Char('.'), first + 1);
    return second < 0 ? version : version.left(second);
}

void HelpManager::openHelp(const QString& topic)
{
    qCDebug(lcHelp).noquote().nospace() << "Open help: " << topic;
    openPage(topic, QString());
}

void HelpManager::openHelp(const QString& topic, const QString& anchor)
{
    qCDebug(lcHelp).noquote().nospace() << "Open extended help: " << topic << "#" << anchor;
    openPage(topic, anchor);
}

void HelpManager::openErrorHelp(const QString& anchor)
{
    openPage(kErrorPage, anchor);
}

void HelpManager::openPage(const QString& page, const QString& anchor)
{
    // A bad anchor rejects the whole request, even when the page itself exists.
    if (!isValidTopic(page) || !isValidAnchor(anchor)) {
        openOnline();
        return;
    }
    const QString file = page + QStringLiteral(".htm");
    for (const QString& dir : {m_localDir, m_englishDir}) {
        QUrl url = localPage(dir, file);
        if (url.isEmpty())
            continue;
        // The fragment is added only after localPage() has checked the file, since it is no part
        // of the file's path.
        if (!anchor.isEmpty())
            url.setFragment(anchor);
        QDesktopServices::openUrl(url);
        return;
    }
    openOnline();
}

QUrl HelpManager::localPage(const QString& dir, const QString& page) const
{
    const QUrl url = QUrl::fromLocalFile(dir + page);
    if (!url.isValid())
        return QUrl();
    const QFileInfo info(url.toLocalFile());
    if (!info.isFile())
        return QUrl();
    // A link may lead anywhere: only pages that really lie below the help
    // directory are opened.
    const QString root = QFileInfo(m_helpRoot).canonicalFilePath();
    // Both paths are resolved, so a help directory that is itself reached through a link still
    // matches. The added slash keeps out siblings: "/x/help-old/a.htm" does not start with
    // "/x/help/".
    const QString real = info.canonicalFilePath();
    if (root.isEmpty() || !real.startsWith(root + QLatin1Char('/')))
        return QUrl();
    return url;
}

void HelpManager::openOnline()
{
    // A probe that failed counts as done too, so it is not repeated in this manager's lifetime.
    if (m_probed) {
        openChosenOnline();
        return;
    }
    // Several requests while the probe runs open the page once.
    m_openWhenProbed = true;
    if (!m_probe)
        startProbe();
}

void HelpManager::openChosenOnline()
{
    // m_onlineInLanguage starts as true and only an answer changes it, so after a timeout or a
    // failed connection the page in the user's language is opened.
    QDesktopServices::openUrl(m_onlineInLanguage ? m_onlineUrl : m_englishOnlineUrl);
}

void HelpManager::startProbe()
{
    m_probe = new QTcpSocket(this);
    m_probeTimer = new QTimer(this);
    m_probeTimer->setSingleShot(true);
    connect(m_probeTimer, &QTimer::timeout, this, &HelpManager::finishProbe);
    connect(m_probe, &QTcpSocket::connected, this, &HelpManager::onProbeConnected);
    connect(m_probe, &QTcpSocket::readyRead, this, &HelpManager::onProbeAnswer);
    // No connection, or the server went away before it answered: the
    // choice stays as it is.
    connect(m_probe, &QTcpSocket::errorOccurred, this, &HelpManager::finishProbe);
    // This first limit covers the time until the connection stands; onProbeConnected() restarts
    // the same timer with the limit for the answer.
    m_probeTimer->start(m_setup.connectTimeout);
    m_probe->connectToHost(m_onlineUrl.host(), m_setup.port);
}

void HelpManager::onProbeConnected()
{
    // HEAD asks for the status without the page's content, and the empty line ends the request.
    // The path asked for is that of the page in the user's language.
    const QByteArray request = "HEAD " + m_onlineUrl.path(QUrl::FullyDecoded).toUtf8() + " HTTP/1.1\r\nHost: "
                               + m_onlineUrl.host().toUtf8() + "\r\n\r\n";
    m_probe->write(request);
    m_probeTimer->start(m_setup.answerTimeout);
}

void HelpManager::onProbeAnswer()
{
    // The first bytes decide: the page in the user's language exists when
    // the status is 200; anything else (a redirect too) means English.
    m_onlineInLanguage = m_probe->readAll().contains("200 OK");
    finishProbe();
}

void HelpManager::finishProbe()
{
    // Whichever outcome comes first clears m_probe, so a later one, such as a timeout already due,
    // ends here.
    if (!m_probe)
        return;
    m_probed = true;
    // Disconnected before abort(), so that closing the socket cannot call back into the manager.
    m_probe->disconnect(this);
    m_probe->abort();
    // This may run inside a signal of the socket or the timer, so neither is deleted on the spot;
    // both go once control is back in the event loop.
    m_probe->deleteLater();
    m_probe = nullptr;
    m_probeTimer->deleteLater();
    m_probeTimer = nullptr;
    if (m_openWhenProbed) {
        m_openWhenProbed = false;
        openChosenOnline();
    }
}
