#pragma once

// The server-messages model on the program's agent link, against the
// central-protection agent stand-in over a real local socket, wired as the
// inventory wires them.
#include "components/srvmessagesmodel.h"
#include "core/subscribemanager.h"
#include "ipc/cxipclink.h"
#include "ipc/inventory/srvmessageswiring.h"
#include "standin/cxagent/cxagentstandin.h"
#include "standin/standincontext.h"
#include "tests/support/tempdir.h"

#include <QLocalSocket>
#include <QTest>

#include <chrono>
#include <string>
#include <vector>

namespace orvtest {

struct SrvMessagesFixture
{
    TempDir dir;
    orv::StandinContext context;
    orv::CxAgentStandin agent{&context};
    QLocalSocket socket;
    CxIPCLink link{&socket, nullptr};
    SrvMessagesModel model;
    SubscribeManager subscription{nullptr, std::chrono::milliseconds(100)};

    SrvMessagesFixture() { wireSrvMessages(&link, &model, &subscription); }

    // Listens, connects and subscribes; true once the agent confirmed.
    bool start()
    {
        QString error;
        if (!agent.listen(dir.filePath(QStringLiteral("cxagent")), &error)) {
            qWarning("stand-in: %s", qPrintable(error));
            return false;
        }
        socket.connectToServer(agent.socketPath());
        if (!socket.waitForConnected(5000))
            return false;
        subscription.onLinkConnected();
        // Confirmed, and the unread list asked for (the request follows the
        // confirmation).
        return QTest::qWaitFor(
            [this] {
                return subscription.state() == SubscribeManager::Subscribed
                       && agent.requestCount(QStringLiteral("GET_UNREAD_UUIDS_REQUEST")) > 0;
            },
            5000);
    }

    // What the page does when it opens: the order of its table, then its
    // filter.
    void open(int column = SrvMessagesModel::DateColumn, Qt::SortOrder order = Qt::DescendingOrder,
              const cx::NotificationFilter& filter = cx::NotificationFilter())
    {
        model.sort(column, order);
        model.setFilter(filter);
    }

    // Fetches like a view scrolling to the end: every page, waiting for each.
    bool fetchAll(int timeoutMs = 20000)
    {
        return QTest::qWaitFor(
            [this] {
                if (model.canFetchMore(QModelIndex()))
                    model.fetchMore(QModelIndex());
                return model.isLoaded() && !model.isFetching() && !model.canFetchMore(QModelIndex());
            },
            timeoutMs);
    }

    // The uuids of the rows, in row order.
    std::vector<std::string> rowUuids() const
    {
        std::vector<std::string> out;
        for (int row = 0; row < model.rowCount(); ++row)
            out.push_back(model.notification(row).uuid());
        return out;
    }
    // The agent's own order of the matching notifications.
    std::vector<std::string> agentUuids() const
    {
        std::vector<std::string> out;
        for (const cx::Notification* n : agent.store().page(model.filter(), model.sorting(), nullptr, UINT64_MAX))
            out.push_back(n->uuid());
        return out;
    }
};

} // namespace orvtest
