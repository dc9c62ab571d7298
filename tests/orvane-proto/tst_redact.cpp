/*
 * Checks that dumping a protobuf message as text hides its secrets. Each table row gives a message
 * type, its text form and a marker; the message is built from the text, printed in the long and
 * the short form, and the printed strings are searched. Further tests fix the exact short form,
 * compare the long form with the library's when there is nothing to hide, and probe unknown fields
 * and single field descriptors. The tests share no state, so they can run in any order.
 */
#include "messagefiller.h"

#include "orvane-proto/redact.h"

#include "allschemas.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/text_format.h>

#include <QTest>

namespace pb = google::protobuf;

using orvtest::fromText;

class tst_Redact : public QObject
{
    Q_OBJECT

private slots:
    // Each message carries secrets spelled "s3cret..." and a visible marker;
    // neither form of the dump may show a secret, both must show the marker.
    void secretsNeverPrinted_data()
    {
        // Qt Test runs secretsNeverPrinted once for each row added here, and the columns must keep
        // the names and types that its QFETCH lines ask for.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("visible");
        QTest::newRow("file-check request token")
            << "fc.ClientMessage" << "tag: LIST_DIR_REQUEST serial: 3 path: '/home/visible' token: 's3cret-token'"
            << "/home/visible";
        QTest::newRow("login credentials")
            << "ov.AuthOptions" << "origin: APP_LINUX_GUI pid: 12 user: 'visible-admin' password: 's3cret-password'"
            << "visible-admin";
        QTest::newRow("central-protection connection")
            << "ov.CXConnection" << "server: 'visible.example:2193' login: 'station' password: 's3cret-station' newbie: false"
            << "visible.example:2193";
        QTest::newRow("proxy")
            << "ov.Proxy" << "type: PROXY_TYPE_HTTP host: 'visible-proxy' port: 3128 user: 'u' password: 's3cret-proxy'"
            << "visible-proxy";
        // Two secrets in one message; the marker is the name of the type value, so masking must
        // leave enumeration fields readable.
        QTest::newRow("stored password and key")
            << "ov.Password" << "type: HMAC password: 's3cret-pw' secret_key: 's3cret-key'" << "HMAC";
        QTest::newRow("key marked secret in a configuration")
            << "ov.AppConfig"
            << "app: APP_CONFIGD [ov.configd_config] { tessal_api_address: 'visible-api' tessal_api_key: 's3cret-api' }"
            << "visible-api";
        QTest::newRow("mail configuration")
            << "ov.AppConfig"
            << "app: APP_MAILD [ov.maild_config] { hostname: 'visible-mx' "
               "repack_password { type: HMAC password: 's3cret-repack' secret_key: 's3cret-hmac' } "
               "bcc_reporter_password { type: PLAIN password: 's3cret-smtp' } tessal_api_key: 's3cret-sandbox' }"
            << "visible-mx";
        QTest::newRow("AUTH_REQUEST")
            << "ov.Public2ConfigdMessage"
            << "tag: AUTH_REQUEST auth { origin: APP_LINUX_GUI pid: 42 user: 'visible-admin' password: 's3cret-login' }"
            << "visible-admin";
        // The doubled backslashes reach the text parser as escapes, so the token holds a zero byte
        // and byte 255. Masking must therefore not stop at a zero byte or let the readable head of
        // a binary value through.
        QTest::newRow("AUTH_RESPONSE")
            << "ov.Configd2PublicMessage" << "tag: AUTH_RESPONSE token: 's3cret-\\000\\377-token'" << "AUTH_RESPONSE";
        QTest::newRow("CONNECT_TO_CX_REQUEST")
            << "ov.Public2ConfigdMessage"
            << "tag: CONNECT_TO_CX_REQUEST token: 's3cret-admin-token' "
               "cx_data { server: 'visible-server:2193' login: 'st-1' password: 's3cret-station' newbie: false }"
            << "visible-server:2193";
        // The password sits three levels down, under config, the extension and proxy, while the
        // token is at the top; both have to be masked in the same dump.
        QTest::newRow("SET_CONFIG_REQUEST with a proxy")
            << "ov.Public2ConfigdMessage"
            << "tag: SET_CONFIG_REQUEST token: 's3cret-admin-token' config { app: APP_UPDATE [ov.update_config] { "
               "proxy { type: PROXY_TYPE_HTTP host: 'visible-proxy' port: 8080 user: 'bob' password: 's3cret-proxy' } } }"
            << "visible-proxy";
    }

    // A secret message field is printed as one masked value, not as a block.
    void messageSecretMaskedWhole()
    {
        auto config = fromText("ov.AppConfig", "app: APP_MAILD [ov.maild_config] { repack_password { type: PLAIN password: 'p' } }");
        QVERIFY(config);
        // The extension is expected ahead of app although the input names app first, so the
        // printed order does not follow the input. The inner type and password leave no trace in
        // the mask.
        QCOMPARE(QString::fromStdString(orv::redactedShortText(*config)),
                 QStringLiteral("[ov.maild_config] { repack_password: \"***\" } app: APP_MAILD"));
    }

    void secretsNeverPrinted()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QString, visible);
        auto message = fromText(type, text);
        QVERIFY(message);
        for (const std::string& dump : {orv::redactedText(*message), orv::redactedShortText(*message)}) {
            const QString printed = QString::fromStdString(dump);
            QVERIFY2(!printed.contains(QLatin1String("s3cret")), qPrintable(printed));
            QVERIFY2(printed.contains(visible), qPrintable(printed));
            // Looking for the mask as well shows that the secret field was replaced and not
            // silently left out of the dump.
            QVERIFY2(printed.contains(QLatin1String("\"***\"")), qPrintable(printed));
        }
        // Only a peer trusted with secrets may be sent such a message.
        QVERIFY(orv::carriesSecret(*message));
    }

    void shortFormIsOneLine()
    {
        auto message = fromText("fc.ServerMessage",
                                "tag: LIST_DIR_RESPONSE serial: 1 direntry { name: 'a' type: DE_DIR } direntry { name: 'b' type: DE_FILE }");
        QVERIFY(message);
        const std::string line = orv::redactedShortText(*message);
        QCOMPARE(line.find('\n'), std::string::npos);
        QCOMPARE(QString::fromStdString(line),
                 QStringLiteral("tag: LIST_DIR_RESPONSE serial: 1 direntry { name: \"a\" type: DE_DIR } direntry { name: \"b\" type: DE_FILE }"));
        QVERIFY(!orv::carriesSecret(*message));
        // Without secrets the full form is the library's own text form.
        std::string plain;
        pb::TextFormat::PrintToString(*message, &plain);
        QCOMPARE(orv::redactedText(*message), plain);
    }

    void unknownFieldsLeftOut()
    {
        // Only a tag is set, so the sole text that could leak is the unknown field added below.
        auto message = fromText("fc.ClientMessage", "tag: START_SCAN_REQUEST");
        QVERIFY(message);
        // Field 999 holding text that may be a secret the receiver cannot name.
        message->GetReflection()->MutableUnknownFields(message.get())->AddLengthDelimited(999, "s3cret");
        QVERIFY(!QString::fromStdString(orv::redactedText(*message)).contains(QLatin1String("s3cret")));
    }

    void secretFieldsByName()
    {
        const pb::Descriptor* client = pb::DescriptorPool::generated_pool()->FindMessageTypeByName("fc.ClientMessage");
        QVERIFY(orv::isSecretField(client->FindFieldByName("token")));
        QVERIFY(!orv::isSecretField(client->FindFieldByName("path")));
        // A null descriptor, which FindFieldByName returns for a name it does not know, must be
        // answered with false rather than dereferenced.
        QVERIFY(!orv::isSecretField(nullptr));
    }
};

QTEST_GUILESS_MAIN(tst_Redact)
#include "tst_redact.moc"
