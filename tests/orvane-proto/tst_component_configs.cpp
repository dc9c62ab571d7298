// Wire-format behaviour of the component configurations of the GUI, the
// firewall, the central-protection agent, the web server and the anti-spam
// component, alone and inside the AppConfig that carries them.

#include "tests/orvane-proto/wirecase.h"

#include "cxagent_config.pb.h"

#include <QTest>

#include <vector>

namespace schematest = orv::schematest;

namespace {

// A CXAgentConfig whose `fallback` chain is `depth` levels deep.
std::string fallbackChain(int depth)
{
    // Each level's header (field 1110, length-delimited) needs the size of
    // everything inside it, so build the headers from the inside out.
    std::vector<std::string> headers;
    size_t inner = 0;
    for (int i = 0; i < depth; ++i) {
        std::string header("\xb2\x45", 2);
        size_t n = inner;
        for (; n >= 0x80; n >>= 7)
            header += char((n & 0x7f) | 0x80);
        header += char(n);
        inner += header.size();
        headers.push_back(std::move(header));
    }
    std::string data;
    for (auto it = headers.rbegin(); it != headers.rend(); ++it)
        data += *it;
    return data;
}

} // namespace

class tst_ComponentConfigs : public QObject
{
    Q_OBJECT

private slots:
    void goldenBytes_data()
    {
        schematest::addGoldenColumns();
        const auto row = schematest::goldenRow;

        row("GUI, nothing set", "ov.LinuxGUIConfig", "", "");
        row("GUI, exclusions present and empty", "ov.LinuxGUIConfig", "excluded_path {}", "22 00");
        // The extension goes first, `app` (1000) after it.
        row("GUI change, cure or delete", "ov.AppConfig",
            "[ov.linux_gui_config] { on_known_virus: FILE_ACTION_CURE on_incurable: FILE_ACTION_DELETE } "
            "app: APP_LINUX_GUI",
            "C2 0C 04 50 01 58 03 C0 3E C8 01");

        row("firewall, mark auto", "ov.LinuxFirewallConfig", "local_delivery_mark { auto {} }", "32 02 0A 00");
        row("firewall, mark present without choice", "ov.LinuxFirewallConfig", "local_delivery_mark {}", "32 00");
        row("firewall, divert without mark", "ov.LinuxFirewallConfig", "output_divert_mark { none {} }",
            "BA 01 02 1A 00");
        row("firewall, lists present and empty", "ov.LinuxFirewallConfig", "whitelist {} blacklist {}",
            "92 03 00 9A 03 00");

        row("agent, nothing set", "ov.CXAgentConfig", "", "");
        row("agent, no storage limit", "ov.CXAgentConfig", "srv_msg_autoremove: 0", "F0 01 00");
        row("agent change, one week", "ov.AppConfig", "[ov.cxagent_config] { srv_msg_autoremove: 604800000 } "
            "app: APP_CXAGENT", "2A 07 F0 01 80 88 B2 A0 02 C0 3E 05");
        row("agent, 30 days", "ov.CXAgentConfig", "srv_msg_autoremove: 2592000000", "F0 01 80 90 FB D3 09");
        row("agent, 365 days", "ov.CXAgentConfig", "srv_msg_autoremove: 31536000000", "F0 01 80 D8 C4 BD 75");
        // Declared last, written by number: between antispam_dir and gost_key_path.
        row("agent, fallback by number", "ov.CXAgentConfig",
            R"(antispam_dir: "a" gost_key_path: "g" fallback { mobile_mode: AUTO })",
            "8A 45 01 61 B2 45 02 58 02 82 46 01 67");
        row("agent, mobile mode on", "ov.CXAgentConfig", "mobile_mode: ON", "58 00");

        row("web server, empty admin list", "ov.HTTPDConfig", "admin_listen {}", "52 00");
        row("web server, start false", "ov.HTTPDConfig", "start: false", "20 00");

        row("anti-spam, negative threshold", "ov.AntispamConfig", "fast_check_stop_threshold: -1",
            "C0 02 FF FF FF FF FF FF FF FF FF 01");
        row("anti-spam, local fixed socket", "ov.AntispamConfig", R"(fixed_socket { local: "" })", "5A 02 0A 00");
    }

    void goldenBytes() { schematest::verifyGoldenBytes(); }

    // Undeclared enumeration values and field numbers are kept and written
    // back after the declared fields; the field itself stays unset.
    void reencoding_data()
    {
        schematest::addReencodingColumns();
        const auto row = schematest::reencodingRow;

        row("GUI, undeclared action", "ov.LinuxGUIConfig", "50 09 58 02", "on_incurable: FILE_ACTION_QUARANTINE 10: 9",
            "58 02 50 09");
        row("firewall, undeclared log level", "ov.LinuxFirewallConfig", "08 07 20 01",
            "autoconfigure_iptables: true 1: 7", "20 01 08 07");
        row("agent, log level 0", "ov.CXAgentConfig", "08 00 58 02", "mobile_mode: AUTO 1: 0", "58 02 08 00");
        row("agent, mobile mode 3", "ov.CXAgentConfig", "58 03 F0 01 05", "srv_msg_autoremove: 5 11: 3",
            "F0 01 05 58 03");
        row("web server, reserved 1005", "ov.HTTPDConfig", "EA 3E 01 78 20 01", R"(start: true 1005: "x")",
            "20 01 EA 3E 01 78");
        row("web server, free 1003", "ov.HTTPDConfig", "D8 3E 07", "1003: 7", "D8 3E 07");
        row("anti-spam, undeclared log level", "ov.AntispamConfig", "08 09", "1: 9", "08 09");
        row("configuration of an unknown component", "ov.AppConfig", "32 02 08 01 C0 3E 06",
            "app: APP_NET_CHECK 6 { 1: 1 }", "C0 3E 06 32 02 08 01");
    }

    void reencoding() { schematest::verifyReencoding(); }

    // One incomplete record anywhere in a configuration makes the AppConfig
    // that carries it fail a strict parse, as the daemon link decodes it.
    void missingRequiredField_data()
    {
        schematest::addMissingColumns();
        const auto row = [](const char* name, const char* text, const char* missing) {
            schematest::missingRow(name, "ov.AppConfig", text, missing);
        };

        row("no component", "[ov.httpd_config] {}", "app");
        row("firewall, rule without action", "app: APP_LINUX_FIREWALL [ov.linux_firewall_config] { rule_set0 { rule {} } }",
            "(ov.linux_firewall_config).rule_set0.rule[0].action");
        row("firewall, added header without name",
            R"(app: APP_LINUX_FIREWALL [ov.linux_firewall_config] { rules { rule { action { add_header { value: "v" } } } } })",
            "(ov.linux_firewall_config).rules.rule[0].action.add_header.name");
        row("firewall, log without type", "app: APP_LINUX_FIREWALL [ov.linux_firewall_config] { log {} }",
            "(ov.linux_firewall_config).log.type");
        row("firewall, listening address without port",
            R"(app: APP_LINUX_FIREWALL [ov.linux_firewall_config] { tproxy_listen_address { address: "a" } })",
            "(ov.linux_firewall_config).tproxy_listen_address.port");
        row("agent, log deep in fallback", "app: APP_CXAGENT [ov.cxagent_config] { fallback { fallback { log {} } } }",
            "(ov.cxagent_config).fallback.fallback.log.type");
        row("web server, listen element without port",
            R"(app: APP_HTTPD [ov.httpd_config] { public_listen { ip { address: "a" port: 1 } ip { address: "b" } } })",
            "(ov.httpd_config).public_listen.ip[1].port");
        row("anti-spam, socket without port", R"(app: APP_ANTISPAM [ov.antispam_config] { ip_socket { address: "a" } })",
            "(ov.antispam_config).ip_socket.port");
        row("anti-spam, fixed socket without address",
            "app: APP_ANTISPAM [ov.antispam_config] { fixed_socket { ip { port: 1 } } }",
            "(ov.antispam_config).fixed_socket.ip.address");
    }

    void missingRequiredField() { schematest::verifyMissingRequired(); }

    // The fallback chain has no bound of its own; input from the daemon that
    // nests it deeper than the parser's recursion limit is refused, not
    // followed down the stack.
    void fallbackDepth_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("one level") << 1 << true;
        QTest::newRow("deep") << 90 << true;
        QTest::newRow("beyond the limit") << 120 << false;
        QTest::newRow("far beyond") << 20000 << false;
    }

    void fallbackDepth()
    {
        QFETCH(int, depth);
        QFETCH(bool, accepted);

        ov::CXAgentConfig config;
        QCOMPARE(config.ParseFromString(fallbackChain(depth)), accepted);
        if (!accepted)
            return;
        int levels = 0;
        for (const ov::CXAgentConfig* level = &config; level->has_fallback(); level = &level->fallback())
            ++levels;
        QCOMPARE(levels, depth);
    }
};

QTEST_GUILESS_MAIN(tst_ComponentConfigs)
#include "tst_component_configs.moc"
