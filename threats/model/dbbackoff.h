#pragma once

#include <QSqlError>

#include <algorithm>
#include <chrono>
#include <optional>

// Waiting for a database that its writer holds locked: a first delay,
// doubled per attempt up to a cap, and a bounded number of attempts, so that
// a file that stays locked ends in an error instead of a spinning reader.
struct DbBackoff
{
    std::chrono::milliseconds firstDelay{10};
    std::chrono::milliseconds maxDelay{1000};
    int attempts = 20;

    // The pause before retry number `attempt` (1 for the first retry);
    // nothing once the attempts are used up.
    std::optional<std::chrono::milliseconds> delay(int attempt) const
    {
        if (attempt >= attempts)
            return std::nullopt;
        return std::min(maxDelay, firstDelay * (1 << std::min(std::max(attempt - 1, 0), 16)));
    }

    // SQLITE_BUSY or SQLITE_LOCKED, plain or extended: the writer holds the
    // file for a moment. Qt reports them as connection or statement errors
    // depending on where they struck, so only the native code tells.
    static bool isBusy(const QSqlError& error)
    {
        bool ok = false;
        const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
        return ok && (code == 5 || code == 6);
    }
};
