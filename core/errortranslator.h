#pragma once

#include <QObject>
#include <QString>

// The texts that users read for error codes of the suite and for the
// central-protection agent's connection errors. Stateless: safe to use from
// any thread.
class ErrorTranslator : public QObject
{
    Q_OBJECT

public:
    explicit ErrorTranslator(QObject* parent = nullptr);

    // The code's own text; a null string when it has none (EC_OK included).
    QString errorText(int code) const;
    // "Error x<code>. <text>".
    QString errorMessage(int code) const;
    // The text of a connection error, "Unknown error occurred." for others.
    QString cxErrorText(int code) const;
    // errorText, else "Error: " and the code's name from the schema.
    QString errorTextOrName(int code) const;
    // errorText, else "error x<code> (<name from the schema>)".
    QString errorTextOrCode(int code) const;
};
