/*
 * Turns the signals of an AppConfigModel into a list of strings, so that a test can compare both
 * which signals came and in what order. The constructor makes the connections, and each emission
 * appends one entry to `events`. The two signals that carry a message also store a copy of it, for
 * checks that the short text cannot serve.
 */
#pragma once

#include "components/appconfigmodel.h"

#include <QObject>
#include <QStringList>

#include <utility>

namespace orvtest {

// Writes every signal of a configuration cache as one event: the names of
// the first-arrival and change signals, "enable(true|false)",
// "set(<app>)" and "lexmap(<key>,...)".
class ConfigCacheRecorder
{
public:
    // The lambdas capture `this` and the connections name no receiver, so the recorder must stay
    // alive and at the same address for as long as the model can emit.
    explicit ConfigCacheRecorder(AppConfigModel* model)
    {
        using M = AppConfigModel;
        // One table can hold these signals because they share a signature without arguments; those
        // with an argument are connected one by one below.
        const std::pair<const char*, void (M::*)()> plain[] = {
            {"gotLinuxGUIConfig", &M::gotLinuxGUIConfig},
            {"gotAntispamConfig", &M::gotAntispamConfig},
            {"gotCxAgentConfig", &M::gotCxAgentConfig},
            {"gotHttpdConfig", &M::gotHttpdConfig},
            {"gotLinuxFirewallConfig", &M::gotLinuxFirewallConfig},
            {"gotLinuxCorvelConfig", &M::gotLinuxCorvelConfig},
            {"gotMaildConfig", &M::gotMaildConfig},
            {"gotUpdateConfig", &M::gotUpdateConfig},
            {"gotRootConfig", &M::gotRootConfig},
            {"linuxGUIConfigChanged", &M::linuxGUIConfigChanged},
            {"antispamConfigChanged", &M::antispamConfigChanged},
            {"cxAgentConfigChanged", &M::cxAgentConfigChanged},
            {"httpdConfigChanged", &M::httpdConfigChanged},
            {"linuxFirewallConfigChanged", &M::linuxFirewallConfigChanged},
            {"linuxCorvelConfigChanged", &M::linuxCorvelConfigChanged},
            {"maildConfigChanged", &M::maildConfigChanged},
            {"updateConfigChanged", &M::updateConfigChanged},
            {"rootConfigChanged", &M::rootConfigChanged},
        };
        for (const auto& [name, signal] : plain) {
            const QString event = QString::fromLatin1(name);
            QObject::connect(model, signal, [this, event] { events << event; });
        }
        QObject::connect(model, &M::enableChangeConfig,
                         [this](bool enable) { events << QStringLiteral("enable(%1)").arg(enable ? "true" : "false"); });
        QObject::connect(model, &M::setAppConfig, [this](const ov::AppConfig& config) {
            events << QStringLiteral("set(%1)").arg(int(config.app()));
            sent << config;
        });
        // Keys appear in the map's own order: options a and b give "lexmap(a,b)", and a map
        // without options gives "lexmap()".
        QObject::connect(model, &M::setLexmap, [this](const ov::LexMap& map) {
            QStringList keys;
            for (const ov::LexOption& option : map.option())
                keys << QString::fromStdString(option.key());
            events << QStringLiteral("lexmap(%1)").arg(keys.join(QLatin1Char(',')));
            lexmaps << map;
        });
    }

    // Every event so far, and forgets them.
    QStringList take() { return std::exchange(events, {}); }

    QStringList events;
    // Grows by one for each "set(...)" event, in the same order. take() empties only `events`, so
    // after it the positions here still count from the start.
    QList<ov::AppConfig> sent;
    QList<ov::LexMap> lexmaps;
};

} // namespace orvtest
