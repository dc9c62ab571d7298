#pragma once

#include <QDialog>

class AppConfigModel;
class ModelInventory;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;

// What the advanced dialogs of the settings pages share: the limit of the
// time one file may be scanned (a lead, a spin box of seconds and "sec."),
// the OK and Cancel row, the program's look, and the configuration cache they
// read and write. OK sends, every other way out shows the configuration in
// force again; that wiring is each dialog's own.
class LimitDialog : public QDialog
{
    Q_OBJECT

public:
    QSpinBox* spinBox() const { return m_spinBox; }
    QPushButton* acceptButton() const { return m_acceptButton; }

protected:
    LimitDialog(ModelInventory* inventory, int maxSeconds, QWidget* parent);

    // `lead`, the spin box and the label `secText` in a row.
    QHBoxLayout* createLimitRow(QWidget* lead, const QString& secText);
    // OK and Cancel, wired to accept() and reject().
    QWidget* createButtons();
    // The limit row's own widgets and OK follow the rights (the spin box
    // also needs `spinAllowed`).
    void setLimitRights(bool rights, bool spinAllowed);

    AppConfigModel* m_cache = nullptr;
    QSpinBox* m_spinBox = nullptr;
    QLabel* m_secLabel = nullptr;
    QPushButton* m_acceptButton = nullptr;
};
