#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileDialog>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>

namespace orvtest {

// How long a watcher waits for its window: far more than any window takes
// to come, far less than QtTest waits before it kills the suite.
constexpr int kModalWaitMs = 30000;

namespace detail {

// The test function and data row running now: a watcher left from an
// earlier one must not answer this one's windows.
inline QByteArray currentTest()
{
    return QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
}

inline QString describeModal(const QWidget* modal)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
}

// Ends the window's own event loop, so that the code that opened it goes on.
inline void closeModal(QWidget* modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

// Watches, for the rest of the test function, for a modal window that stays
// open with nobody to answer it: one a handler opened and now waits in (the
// file dialog's question before it replaces a file, say, where no watcher was
// made for it), or one the code opened after its watcher was done. Such a
// window would hold the test function in its event loop until QtTest kills
// the suite; once it has been the active modal window for `waitMs` (the
// longest wait of the function's watchers), the test fails, naming it, and
// it is closed. One guard at a time; it goes when the test function ends.
inline void guardModals(int waitMs)
{
    struct State
    {
        QByteArray test;
        int waitMs = 0;
        QPointer<QWidget> open; // the active modal window at the last look
        QDeadlineTimer since;
    };
    static QPointer<QTimer> guard;
    static std::shared_ptr<State> state;
    const QByteArray test = currentTest();
    if (guard && state->test == test) {
        state->waitMs = std::max(state->waitMs, waitMs);
        return;
    }
    if (guard)
        guard->deleteLater();
    state = std::make_shared<State>();
    state->test = test;
    state->waitMs = waitMs;
    guard = new QTimer(qApp);
    guard->setInterval(10);
    QObject::connect(guard.data(), &QTimer::timeout, guard.data(), [timer = guard.data(), s = state] {
        if (currentTest() != s->test) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        QWidget* active = QApplication::activeModalWidget();
        if (!active || !active->isVisible()) {
            s->open = nullptr;
            return;
        }
        if (active != s->open) {
            s->open = active;
            s->since = QDeadlineTimer(s->waitMs);
            return;
        }
        if (!s->since.hasExpired())
            return;
        s->open = nullptr;
        const QString message =
            QStringLiteral("Nobody answered the modal %1 within %2 ms").arg(describeModal(active)).arg(s->waitMs);
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        closeModal(active);
    });
    guard->start();
}

// What became of a watcher's window; shared by its timer and its ModalWatch.
struct ModalWatchState
{
    QByteArray type; // the class of window watched for
    QByteArray test; // the test function (and data row) that watches
    QDeadlineTimer deadline;
    QPointer<QTimer> timer;
    bool handled = false; // its handler ran
    bool over = false;    // handled, or the wait for it failed the test
    bool dismissed = false;
    bool watchGoing = false; // its ModalWatch waits for it as it goes

    void stop()
    {
        if (!timer)
            return;
        timer->stop();
        timer->deleteLater();
    }
};

} // namespace detail

// A watcher's hold on its window. Keep it until the code that opens the
// window has run:
//
//     const auto watch = orvtest::onNextModal<QFileDialog>(...);
//     page->exportButton()->click();
//
// When it goes, its window must have come: it waits for the window as long
// as the watcher does, and a window that never came fails the test function,
// so a check of what a cancelled dialog left behind cannot pass without the
// dialog. Not when the function has failed already, nor after dismiss().
// A watch made inside a handler, for a window that comes after the handler
// has returned, is kept outside it (a std::optional of the test function).
class [[nodiscard]] ModalWatch
{
public:
    explicit ModalWatch(std::shared_ptr<detail::ModalWatchState> state)
        : m_state(std::move(state))
    {
    }
    ModalWatch(ModalWatch&& other) noexcept = default;
    ModalWatch& operator=(ModalWatch&& other) noexcept
    {
        if (this != &other) {
            finish();
            m_state = std::move(other.m_state);
        }
        return *this;
    }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;
    ~ModalWatch() { finish(); }

    // Whether the window came and was handled, waiting for it as long as the
    // watcher does (at once when the code under test opened the window and
    // waited in it); when it did not come, the watcher has failed the test,
    // naming the window open instead.
    bool came(int waitMs = kModalWaitMs) const
    {
        if (!m_state)
            return false;
        const auto state = m_state;
        (void)QTest::qWaitFor([&state] { return state->over; }, waitMs + 1000);
        return state->handled;
    }

    // For a case where no window is to come: the watcher stops, and its
    // window not having come fails nothing (the test checks that it did not).
    void dismiss()
    {
        if (!m_state)
            return;
        m_state->dismissed = true;
        m_state->stop();
    }

private:
    void finish()
    {
        if (!m_state)
            return;
        const std::shared_ptr<detail::ModalWatchState> state = std::move(m_state);
        if (state->handled || state->dismissed)
            return;
        // Kept past its test function: its timer has warned.
        if (detail::currentTest() != state->test) {
            state->stop();
            return;
        }
        state->watchGoing = true;
        if (!QTest::currentTestFailed()) {
            (void)QTest::qWaitFor([&state] { return state->over; },
                                  int(std::max<qint64>(state->deadline.remainingTime(), 0)) + 1000);
        }
        state->stop();
        // A watcher whose wait ran out has said so already.
        if (!state->handled && !QTest::currentTestFailed()) {
            const QString message = QStringLiteral(
                                        "The modal %1 watched for never came (its watcher went with its context)")
                                        .arg(QString::fromLatin1(state->type));
            QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        }
    }

    std::shared_ptr<detail::ModalWatchState> m_state;
};

// Runs `handle` once on the next visible modal window of type T (a message
// box, a dialog's exec(), a file dialog), from a polling timer of the event
// loop, so that a handler never waits inside another one. The timer goes
// when it has run, with `context`, or when its ModalWatch goes.
//
// The code under test waits in the window's event loop until someone answers
// it, so a watcher never leaves a window open for nobody:
// - when no window of type T has come within `waitMs`, the test fails,
//   naming the window open instead, which is closed;
// - when the handler failed (a QVERIFY, say) and left its window open, the
//   window is closed;
// - a window that nobody answers within `waitMs` fails the test and is
//   closed (see detail::guardModals).
// And the window must come: see ModalWatch.
template <typename T = QWidget>
ModalWatch onNextModal(typename std::common_type<std::function<void(T*)>>::type handle, QObject* context = qApp,
                       int waitMs = kModalWaitMs)
{
    detail::guardModals(waitMs);
    auto* timer = new QTimer(context);
    timer->setInterval(10);
    const QByteArray test = detail::currentTest();
    const auto watch = std::make_shared<detail::ModalWatchState>();
    watch->type = T::staticMetaObject.className();
    watch->test = test;
    watch->deadline = QDeadlineTimer(waitMs);
    watch->timer = timer;
    // The timer holds the state, the state only a guarded pointer to the timer.
    QObject::connect(timer, &QTimer::timeout, timer, [handle, test, waitMs, watch] {
        if (detail::currentTest() != test) {
            // Its ModalWatch was kept past its test function.
            watch->stop();
            watch->over = true;
            qWarning("A watcher for a modal %s of %s was never answered", T::staticMetaObject.className(),
                     test.constData());
            return;
        }
        QWidget* active = QApplication::activeModalWidget();
        auto* modal = qobject_cast<T*>(active);
        if (modal && modal->isVisible()) {
            watch->stop();
            const QPointer<QWidget> handled(modal);
            watch->handled = watch->over = true;
            handle(modal);
            if (QTest::currentTestFailed() && handled && handled->isVisible()
                && QApplication::activeModalWidget() == handled)
                detail::closeModal(handled);
            return;
        }
        if (!watch->deadline.hasExpired())
            return;
        watch->stop();
        watch->over = true;
        const QString open = active && active->isVisible() ? detail::describeModal(active) : QStringLiteral("none");
        QString message = QStringLiteral("No modal %1 came within %2 ms; open: %3")
                              .arg(QString::fromLatin1(T::staticMetaObject.className()))
                              .arg(waitMs)
                              .arg(open);
        if (watch->watchGoing)
            message += QStringLiteral(
                " (its watch went first: is it kept until the code that opens the window has run?)");
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
        if (active && active->isVisible())
            detail::closeModal(active);
    });
    timer->start();
    return ModalWatch(watch);
}

// Whether the watcher's window came and was handled (ModalWatch::came).
inline bool modalCame(const ModalWatch& watch, int waitMs = kModalWaitMs)
{
    return watch.came(waitMs);
}

// Chooses `path` in a file dialog drawn with Qt's own widgets and accepts
// it, as typing the name and pressing Save or Open does. selectFile() writes
// the name into the dialog's file-name box only while that box does not have
// the keyboard focus, and the box takes the focus when the dialog is
// activated, on the offscreen platform in a pass of the dialog's own event
// loop that may come before or after the watcher's poll: after it, the
// dialog accepted the name it was opened with. Taking the focus off the box
// first makes the choice the same either way.
inline void chooseFile(QFileDialog* dialog, const QString& path)
{
    if (QWidget* focused = dialog->focusWidget())
        focused->clearFocus();
    dialog->selectFile(path);
    const QStringList chosen = dialog->selectedFiles();
    QVERIFY2(chosen == QStringList{path},
             qPrintable(QStringLiteral("the dialog chose %1 instead of %2").arg(chosen.join(QLatin1Char('|')), path)));
    static_cast<QDialog*>(dialog)->accept();
}

} // namespace orvtest
