#pragma once

#include "core/boundedwait.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class QProcess;

namespace orv {

// Work that may wait on another program (a sound server that accepts and
// never answers, a folder on a share that hangs, a bus) runs off the GUI
// thread through here, never on Qt's global pool: the application's end
// waits for that pool without a bound.
//
// Each piece of work gets a thread of its own. Its result reaches `done` on
// the receiver's thread through a guarded object, the receiver's child: a
// receiver that is gone gets nothing. The end (the application object's, or
// exit()) waits at most its bound for the work at hand; work still running
// then is left where it waits, said on standard error, and never comes back
// from it: a thread that returns later stays in here for good, touching
// nothing of the program while it ends. Work asked for after the end is not
// run.
class OffThread
{
public:
    // How long the end waits for work still running: far above what the
    // work takes when its peer answers (milliseconds), far below what a peer
    // that does not answer holds it (the sound library waits 30 s).
    static constexpr std::chrono::milliseconds kEndWait{2000};

    explicit OffThread(std::chrono::milliseconds endWait = kEndWait);
    // Ends as end() does.
    ~OffThread();
    OffThread(const OffThread&) = delete;
    OffThread& operator=(const OffThread&) = delete;

    // The programs' own, ended by the application object's end and at
    // exit(); never destroyed. First used on the GUI thread, once its
    // application object is made: from then on its end is watched.
    static OffThread& program();

    // Runs `work` on a thread of its own, `what` naming it in what is said;
    // `done(result)` then runs on `receiver`'s thread, unless the receiver
    // is gone. On the receiver's thread.
    template <typename Work, typename Done>
    void run(const char* what, QObject* receiver, Work work, Done done)
    {
        using Result = std::decay_t<decltype(work())>;
        start(what, receiver, [work = std::move(work), done = std::move(done)]() mutable -> std::function<void()> {
            auto result = std::make_shared<Result>(work());
            return [done, result] { done(std::move(*result)); };
        });
    }

    // A call that may wait on another program, made on a thread that this
    // did not start (a thread a class keeps for its peer, whose owner waits
    // for it with a bound of its own): when it returns after the end, its
    // thread stays in here for good.
    template <typename Call>
    auto waitOn(Call&& call) -> decltype(call())
    {
        struct Back
        {
            OffThread* self;
            ~Back() { self->stayIfEnded(); }
        } back{this};
        return call();
    }

    // Waits at most the bound for the work at hand, then closes: what still
    // runs is left, with a line on standard error. On the thread that made
    // the work's receivers; once.
    void end();

    // Whether end() has run (for tests).
    bool hasEnded() const;

private:
    struct State;
    class Delivery;
    class Task;

    void start(const char* what, QObject* receiver, std::function<std::function<void()>()> task);
    void stayIfEnded();

    const std::shared_ptr<State> m_state;
};

// How a program ends a child of its own, never cutting the child's own
// bounded end (a change it still keeps, waiting for a lock): asked first
// (askChildToEnd), waited for at most `bound`, at the program's end only
// within what is left of the end's budget (orv::EndBudget), and killed only
// once that has run out, then waited for what the budget leaves a kill.
// All of it marked as a bounded wait. One still there (held in the
// kernel: a hung disk or share) is left to the process's end: taken from
// its parent and never destroyed, since QProcess's destructor would wait
// for it again, 30 s. False then.
bool endChild(QProcess* process, std::chrono::milliseconds bound = std::chrono::milliseconds(EndBudget::kWaitsMs));

// Asks the child `process` to end (SIGTERM), giving it the part of this
// program's bound for it (`bound`, at the end what is left of the end's
// budget) that leaves EndBudget::kChildReserveMs for its exit: a program of
// the suite takes it as its own end's deadline when it is shorter (see
// UnixSignalHandler::install). Once per child: endChild does not ask again.
void askChildToEnd(QProcess* process, std::chrono::milliseconds bound = std::chrono::milliseconds(EndBudget::kWaitsMs));

} // namespace orv
