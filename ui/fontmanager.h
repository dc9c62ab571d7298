#pragma once

#include <QFont>
#include <QMap>
#include <QObject>
#include <QSet>

class QWidget;

// Turns the integer dynamic properties "FontScale" (pixels more or less than
// the desktop font), "FontType" (0 bold, 1 italic) and "FontFamily" (0: the
// serif face of the desktop family) into fonts derived from the desktop's
// application font, for registered windows and everything below them, and
// follows changes of the properties and of the desktop font.
class FontManager : public QObject
{
    Q_OBJECT

public:
    explicit FontManager(QObject* parent = nullptr);

    void registerWidget(QWidget* widget);
    void applyFont(QWidget* widget);
    void applyFontRecursively(QWidget* widget);
    void updateFamilies();

    double basePointSize() const { return m_basePointSize; }
    double pointsPerPixel() const { return m_pointsPerPixel; }
    QString family(int index) const { return m_families.value(index); }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void onFontChanged(const QFont& font);

private slots:
    void onWidgetDestroyed(QObject* object);

private:
    void takeSizes(const QFont& font);

    QFont m_baseFont;
    double m_basePointSize = 0;
    double m_pointsPerPixel = 0;
    QSet<QWidget*> m_registry;
    QMap<int, QString> m_families;
};
