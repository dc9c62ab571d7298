// orvane-auth links the look and widget library without Qt Sql and Qt DBus:
// neither may be part of what the library pulls into a program.
#include "ui/colormanager.h"
#include "ui/customlabel.h"
#include "ui/fontmanager.h"
#include "ui/textmanager.h"
#include "ui/thememodel.h"

#include <QTest>

namespace {

// Reads the process's own memory map, so libraries pulled in indirectly are seen too. An
// unreadable map gives an empty list.
QStringList loadedQtLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    // Read in one go: files in /proc report size zero, so a loop on atEnd() would stop at once.
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const int at = line.indexOf("libQt5");
        if (at >= 0) {
            // Drops the address columns and directory, then cuts at the first dot:
            // "libQt5Sql.so.5" gives "libQt5Sql".
            const QString name = QString::fromLatin1(line.mid(at)).section(QLatin1Char('.'), 0, 0);
            if (!names.contains(name))
                names << name;
        }
    }
    return names;
}

} // namespace

class tst_UiLinkage : public QObject
{
    Q_OBJECT

private slots:
    void noSqlNoDBus()
    {
        // Declared before the window, so it is destroyed after it.
        ThemeModel theme;
        QWidget window;
        theme.fontManager()->registerWidget(&window);
        theme.colorManager()->registerWidget(&window, 1);
        auto* label = new CustomLabel(1, &window);
        label->setText(TextManager::buttonText(QMessageBox::Ok));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Taken once the window is exposed, to include what building and showing widgets loads.
        const QStringList loaded = loadedQtLibraries();
        // Guards the two checks below, which an empty list would pass.
        QVERIFY2(loaded.contains(QStringLiteral("libQt5Widgets")), qPrintable(loaded.join(' ')));
        QVERIFY2(!loaded.contains(QStringLiteral("libQt5Sql")), qPrintable(loaded.join(' ')));
        QVERIFY2(!loaded.contains(QStringLiteral("libQt5DBus")), qPrintable(loaded.join(' ')));
    }
};

QTEST_MAIN(tst_UiLinkage)
#include "tst_ui_linkage.moc"
