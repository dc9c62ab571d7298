#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace orvtest {

// Runs `act` on the modal dialog of type T once it is shown (polled every
// 10 ms); a dialog's exec() returns when `act` closes it. For message boxes,
// file dialogs and the program's own dialogs run with exec().
template <typename T>
void whenShown(const std::function<void(T*)>& act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

} // namespace orvtest
