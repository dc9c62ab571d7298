#pragma once

#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QSizePolicy>


// The label of the programs: plain text, a text with a link, a still or an
// animated image, styled from the palette record it carries in one of four
// kinds (0 plain, 1 and 2 bordered notices, 3 coloured text). It sizes its
// height to its wrapped text and never keeps the keyboard focus.
class CustomLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CustomLabel(int kind, QWidget* parent = nullptr);

    // Shown literally, never as markup.
    void setText(const QString& text);
    // The prefix and the link text are shown literally (a line break in the
    // prefix breaks the line); a click on the link emits linkActivated(href).
    void setLinkText(const QString& prefix, const QString& linkText, const QString& href);
    void setImageName(const QString& name);
    void setMovieName(const QString& name);
    void setSizePolicy(QSizePolicy policy);
    void setSizePolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical);

    int kind() const { return m_kind; }
    QMovie* movie() const { return m_movie; }

    void updateStyle();

    bool hasHeightForWidth() const override;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString styleSheetOf(const class CustomPalette& palette) const;
    void dropMovie();

    QString m_movieName;
    QString m_imageName;
    QString m_linkPrefix;
    QString m_linkText;
    QString m_linkHref;
    bool m_hasLink = false;
    QString m_text;
    int m_kind = 0;
    QSizePolicy m_sizePolicy;
    QPointer<QMovie> m_movie;
};
