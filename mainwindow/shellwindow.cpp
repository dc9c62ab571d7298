/*
 * Shows the product name in a plain window and comes to the front for each message. start() takes
 * a message already decoded, onMessageReceived() takes text and decodes it; both end in
 * handleMessage(), which logs the content only in redacted form.
 */
#include "mainwindow/shellwindow.h"

#include "core/logging.h"
#include "core/startmessage.h"
#include "orvane-proto/redact.h"

#include "linux_gui_ipc.pb.h"

#include <QLabel>
#include <QVBoxLayout>

ShellWindow::ShellWindow(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(tr("Orvane for Linux"));
    auto* label = new QLabel(tr("Orvane for Linux"), this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    label->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    resize(640, 420);
}

void ShellWindow::start(const GuiApplicationMessage& message)
{
    // Shown first, since handleMessage() only activates and raises the window.
    show();
    handleMessage(message);
}

void ShellWindow::onMessageReceived(const QString& text)
{
    GuiApplicationMessage message;
    if (!orv::decodeStartMessage(text, message)) {
        // Only brought to the front; an unreadable command never starts anything.
        qCWarning(lcIpc, "Orvane for Linux -> unreadable message of %d characters", int(text.size()));
        // Clears just the minimized bit, so a maximized window stays maximized.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        activateWindow();
        raise();
        return;
    }
    handleMessage(message);
}

void ShellWindow::handleMessage(const GuiApplicationMessage& message)
{
    activateWindow();
    raise();
    qCDebug(lcIpc).noquote() << "Orvane for Linux -> Message\n" + QString::fromStdString(orv::redactedText(message));
}
