#include "ipc/authprocesskeeper.h"

#include "core/logging.h"
#include "core/offthread.h"
#include "ipc/privilegesmodel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <QtEndian>

const QString AuthProcessKeeper::kProgram = QStringLiteral(ORV_INSTALLED_AUTH_PATH);
const QString AuthProcessKeeper::kTextOption = QStringLiteral("text");

AuthProcessKeeper::AuthProcessKeeper(PrivilegesModel* model, QObject* parent)
    : QObject(parent)
    , m_privilegesModel(model)
{
    // The tool is asked to end when the program's end begins, so that its
    // own end (a change it keeps, waiting for the settings' lock) runs
    // meanwhile, within this end's budget, not after the rest of it.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            orv::EndBudget::begin();
            if (m_process)
                orv::askChildToEnd(m_process);
        });
    }
}

AuthProcessKeeper::~AuthProcessKeeper()
{
    if (!m_process)
        return;
    // The process goes with the keeper (which ends the tool); its last
    // reports must not reach a half-destroyed keeper.
    m_process->disconnect(this);
    orv::endChild(m_process);
    setWindowsBlocked(false);
}

void AuthProcessKeeper::startRootAuthentication(const QString& text)
{
    start(Auth::RootAthentification, arguments(Auth::RootAthentification, text));
}

void AuthProcessKeeper::startCxAuthentication()
{
    start(Auth::CXAuthentification, arguments(Auth::CXAuthentification, QString()));
}

QStringList AuthProcessKeeper::arguments(Auth::AuthType type, const QString& text)
{
    QStringList result{Auth::keyText(type)};
    if (!text.isEmpty())
        result << QStringLiteral("--%1=%2").arg(kTextOption, text);
    return result;
}

void AuthProcessKeeper::start(Auth::AuthType type, const QStringList& arguments)
{
    // One run at a time; the type of the run under way stays, so that its
    // end is read as what it is.
    if (m_process)
        return;
    m_type = type;
    m_process = new QProcess(this);
    // What the tool says (a change of its own that its end could not
    // write) goes where the program's own lines go.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_process, &QProcess::errorOccurred, this, &AuthProcessKeeper::onErrorOcured);
    connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &AuthProcessKeeper::onProcessFinished);
    if (type == Auth::CXAuthentification) {
        // The token goes out once the tool runs; nothing waits for that.
        connect(m_process, &QProcess::started, this, &AuthProcessKeeper::writeToken);
    }
    m_process->start(m_program, arguments, QIODevice::ReadWrite);
    // A start that failed at once has already ended the run.
    if (m_process)
        setWindowsBlocked(true);
}

void AuthProcessKeeper::writeToken()
{
    if (!m_process || sender() != m_process)
        return;
    qCDebug(lcGui) << "Elevate rights for process" << m_program << m_process->arguments();
    // One byte array as a data stream writes it: a 32-bit big-endian length,
    // then the bytes; no token is a length of 0, never the null marker.
    const std::string& token = m_privilegesModel->token();
    QByteArray frame(4, '\0');
    qToBigEndian(quint32(token.size()), frame.data());
    frame.append(token.data(), int(token.size()));
    m_process->write(frame);
    qCDebug(lcGui) << "Sent:" << token.size();
}

void AuthProcessKeeper::onProcessFinished(int exitCode)
{
    if (!m_process || sender() != m_process)
        return;
    qCDebug(lcGui).noquote().nospace() << "Authentication process(" << Auth::keyText(m_type) << ") exit code " << exitCode;
    if (exitCode == 0 && m_type == Auth::RootAthentification) {
        // The tool prints the token's raw bytes and nothing else: taken whole,
        // NUL bytes and line ends included. No output means no token (the
        // dialog was cancelled), which leaves the holder as it is.
        const QByteArray output = m_process->readAllStandardOutput();
        qCDebug(lcGui) << "Received:" << output.size();
        if (!output.isEmpty())
            m_privilegesModel->setToken(output.toStdString());
    }
    endRun();
}

void AuthProcessKeeper::onErrorOcured(QProcess::ProcessError error)
{
    if (!m_process || sender() != m_process)
        return;
    qCDebug(lcGui) << "Auth process with arguments" << m_process->arguments() << "error:" << error;
    // A failed write or read leaves the tool running; its exit ends the run.
    if (error != QProcess::FailedToStart && error != QProcess::Crashed)
        return;
    endRun();
}

void AuthProcessKeeper::endRun()
{
    // Later reports of the same process find no process and are ignored.
    m_process->disconnect(this);
    m_process->deleteLater();
    m_process = nullptr;
    setWindowsBlocked(false);
    emit finished();
}

void AuthProcessKeeper::setWindowsBlocked(bool blocked)
{
    if (!blocked) {
        for (const QPointer<QWindow>& window : qAsConst(m_filteredWindows)) {
            if (window)
                window->removeEventFilter(this);
        }
        for (const QPointer<QWidget>& widget : qAsConst(m_disabledWindows)) {
            if (widget)
                widget->setEnabled(true);
        }
        m_filteredWindows.clear();
        m_disabledWindows.clear();
        return;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* widget : windows) {
        QWindow* window = widget->isWindow() ? widget->windowHandle() : nullptr;
        // A window never shown has nothing to click yet.
        if (!window)
            continue;
        if (!m_filteredWindows.contains(window)) {
            window->installEventFilter(this);
            m_filteredWindows.append(window);
        }
        // Only what is enabled now is disabled, and given back afterwards: a
        // window its owner disabled (or that follows a disabled parent) keeps
        // the state it had.
        if (widget->isEnabled()) {
            widget->setEnabled(false);
            m_disabledWindows.append(widget);
        }
    }
}

bool AuthProcessKeeper::eventFilter(QObject* watched, QEvent* event)
{
    Q_UNUSED(watched)
    return event->type() == QEvent::KeyPress || event->type() == QEvent::Close;
}
