#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <type_traits>

namespace orvtest {

// Runs `handle` once on the next visible modal window of type T (a message
// box, a dialog's exec(), a file dialog), from a polling timer of the event
// loop, so that a handler never waits inside another one. The timer goes
// when it has run, or with `context`.
template <typename T = QWidget>
void onNextModal(typename std::common_type<std::function<void(T*)>>::type handle, QObject* context = qApp)
{
    auto* timer = new QTimer(context);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, handle] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        handle(modal);
    });
    timer->start();
}

} // namespace orvtest
