#pragma once

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QObject>

// The translated texts of dialog buttons (context "TextManager") and the
// four standard message boxes. Message boxes show their text literally.
class TextManager : public QObject
{
    Q_OBJECT

public:
    // The programs' own buttons; each value is 0x10000000 plus one bit, so it
    // never equals a standard button of Qt.
    enum CustomButton {
        Connect = 0x10000001,
        Select = 0x10000002,
        Export = 0x10000004,
        Next = 0x10000008,
        Back = 0x10000010,
        Retry = 0x10000020,
        Finish = 0x10000040,
        Neutralize = 0x10000080,
    };
    Q_ENUM(CustomButton)

    static QString buttonText(QDialogButtonBox::StandardButton button);
    static QString buttonText(QMessageBox::StandardButton button);
    static QString customButtonText(int id);

    static void warning(QWidget* parent, const QString& title, const QString& text);
    static void critical(QWidget* parent, const QString& title, const QString& text);
    // True only when the user chose Yes.
    static bool question(QWidget* parent, const QString& title, const QString& text);
    static bool informationQuestion(QWidget* parent, const QString& title, const QString& text);

private:
    TextManager() = delete;
};
