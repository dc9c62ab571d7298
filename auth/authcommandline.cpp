/*
 * Turns the tool's arguments into an AuthCommandLine. The parser is set up first, then the checks
 * run in a fixed order and the first one that applies decides the result: parse error, version,
 * help, an empty text, the number of positional arguments, the type without its text. The status
 * starts as Error and becomes Run only after the last check.
 */
#include "auth/authcommandline.h"

#include "core/logging.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QMetaEnum>

// An unknown word is not an error here: "foo" becomes RootAthentification, and
// parseAuthCommandLine() then refuses it unless a text was given too.
Auth::AuthType authTypeFromArgument(const QString& argument)
{
    const QMetaEnum meta = QMetaEnum::fromType<Auth::AuthType>();
    bool isKey = false;
    const int byKey = meta.keyToValue(argument.toLatin1().constData(), &isKey);
    // keyToValue also takes "Auth::RootAthentification"; only the bare key
    // counts.
    if (isKey && meta.valueToKey(byKey) == argument)
        return Auth::AuthType(byKey);
    bool isNumber = false;
    const int number = argument.toInt(&isNumber, 10);
    // A number outside the enumeration has nothing to do, like Undefined.
    if (isNumber)
        return meta.valueToKey(number) ? Auth::AuthType(number) : Auth::Undefined;
    return Auth::RootAthentification;
}

AuthCommandLine parseAuthCommandLine(QCommandLineParser& parser)
{
    return parseAuthCommandLine(parser, QCoreApplication::arguments());
}

AuthCommandLine parseAuthCommandLine(QCommandLineParser& parser, const QStringList& arguments)
{
    // -text=abc is the option "text", not the letters t, e, x and t.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Positional arguments are declared for the help text alone; the parser does not enforce them,
    // so their count and meaning are checked further down.
    parser.addPositionalArgument(Auth::keyText(Auth::RootAthentification),
                                 QCoreApplication::translate("AuthCommandLine", "To elevate privilegies"), QString());
    parser.addPositionalArgument(Auth::keyText(Auth::CXAuthentification),
                                 QCoreApplication::translate("AuthCommandLine", "Connect to central protection server."),
                                 QString());
    const QCommandLineOption textOption(QStringLiteral("text"),
                                        QCoreApplication::translate("AuthCommandLine", "Text in authentication window"),
                                        QStringLiteral("string"));
    parser.addOption(textOption);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();

    AuthCommandLine result;
    const auto fail = [&result](const char* text) {
        result.status = AuthCommandLine::Status::Error;
        result.errorText = QString::fromLatin1(text);
        return result;
    };
    // parse() only reports a failure, where process() would print and exit; a -text with no value
    // after it ends here.
    if (!parser.parse(arguments))
        return fail("Parser error");
    if (parser.isSet(versionOption)) {
        result.status = AuthCommandLine::Status::Version;
        return result;
    }
    if (parser.isSet(helpOption)) {
        result.status = AuthCommandLine::Status::Help;
        return result;
    }
    // A -text= with nothing behind it is refused whatever the type, even one that needs no text.
    const bool hasText = parser.isSet(textOption);
    const QString text = hasText ? parser.value(textOption) : QString();
    if (hasText && text.isEmpty())
        return fail("Info text is empty");
    const QStringList positional = parser.positionalArguments();
    qCDebug(lcAuth) << positional;
    if (positional.isEmpty())
        return fail("Argument 'authType' missing.");
    if (positional.size() > 1)
        return fail("Several 'authType' arguments specified.");
    const Auth::AuthType type = authTypeFromArgument(positional.constFirst());
    // A number without a key passes this check as Undefined and gets the status Run, so the caller
    // has to handle that pair.
    if (type == Auth::RootAthentification && !hasText)
        return fail("Option 'text' needed for RootNotification");
    result.status = AuthCommandLine::Status::Run;
    result.authType = type;
    if (hasText)
        result.text = text;
    return result;
}
