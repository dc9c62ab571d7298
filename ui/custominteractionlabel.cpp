/*
 * Configures a plain text edit to act as a label and derives its smallest size from the document
 * it holds.
 */
#include "ui/custominteractionlabel.h"

#include <QTextDocument>

CustomInteractionLabel::CustomInteractionLabel(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    viewport()->setAutoFillBackground(false);
    setFrameStyle(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CustomInteractionLabel::setText(const QString& text)
{
    clear();
    insertPlainText(text);
}

// A plain text document reports its width in pixels but its height in lines, so the height is
// multiplied by the line spacing. Three lines at 16 pixels with a document margin of 4 give 49 + 8
// = 57.
QSize CustomInteractionLabel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    const QSizeF doc = document()->size();
    const double margin = document()->documentMargin();
    return QSize(int(doc.width() + 1.0) + m.left() + m.right(),
                 int(QFontMetrics(font()).lineSpacing() * doc.height() + 1.0) +
                     int(2.0 * margin + (m.top() + m.bottom())));
}
