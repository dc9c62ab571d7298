#pragma once

// Helpers of the object chooser's widget tests: a handler for the next
// modal window, the paths of a file list, and the themed window (shared with
// the other widget tests) that the dialogs live under.

#include "core/file.h"
#include "tests/support/themefixture.h"
#include "ui/chooser/filedisplay.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace choosertest {

using orvtest::ThemedWindow;

// The paths of the files, as the chooser shows them.
inline QStringList paths(const FileList& files)
{
    QStringList out;
    for (const File& f : files)
        out << orv::displayedPath(f);
    return out;
}

// Runs `handle` from the event loop on the next modal window to show (a
// message box or a dialog's exec()), once. `done` tells whether it ran.
class ModalHandler
{
public:
    explicit ModalHandler(std::function<void(QWidget*)> handle)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, handle] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            m_timer.stop();
            m_done = true;
            handle(modal);
        });
        m_timer.start();
    }

    bool done() const { return m_done; }

private:
    QTimer m_timer;
    bool m_done = false;
};

} // namespace choosertest
