#pragma once

#include <QComboBox>

// A combo box that can show a fixed text in place of its current item,
// elides what it shows (offering the whole text as tool tip) and tells its
// owner when its list opens (updateModel) and closes (userEditFinished).
class CustomComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CustomComboBox(QWidget* parent = nullptr);

    void setDisplayText(const QString& text);
    QString displayText() const { return m_displayText; }
    // The text as elided by the last paint.
    QString shownText() const { return m_shownText; }
    bool isPopupShown() const { return m_popupShown; }

    void showPopup() override;
    void hidePopup() override;
    // Reopens an open list without telling the owner; does nothing otherwise.
    void refreshPopup();

signals:
    void updateModel();
    void userEditFinished();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString fullText() const;

    QString m_displayText;
    QString m_shownText;
    bool m_popupShown = false;
};
