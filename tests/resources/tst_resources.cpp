/*
 * Checks the pictures, sounds and translation catalogues in the Qt resources, read through ":/"
 * paths as a program would read them. initTestCase() calls orv::initResources() before the tests
 * run. The tables of pictures and sounds serve twice: they give the rows of the per-file tests,
 * and they are compared with the listing of the resource directory, so a file and its table entry
 * must be added or removed together. One test leaves the resources aside, runs the generator
 * program and compares its output with the files in the source tree. The last one draws the
 * pictures on a single sheet that can be saved.
 */
#include "resources/resources.h"

#include "tests/support/imagecompare.h"
#include "tests/support/subprocess.h"
#include "tests/support/tempdir.h"

#include <QTest>
#include <QtEndian>

#include <QDirIterator>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QTranslator>
#include <QWidget>

namespace {

// One row of the picture table. The name is relative to :/images/ and keeps its extension, because
// ".gif" selects the animation checks in images() and the frame choice in imageSheet(). The size
// is in pixels and must match the file exactly.
struct NamedImage
{
    const char* name;
    int width;
    int height;
};

// Every picture the programs load, with the size its user draws it at.
const NamedImage namedImages[] = {
    // navigation: a grey and a green variant per tool, plus the scan states
    {"i22_home_0.png", 22, 22}, {"i22_home_1.png", 22, 22}, {"i22_quarantine_0.png", 22, 22},
    {"i22_quarantine_1.png", 22, 22}, {"i22_scanner_0.png", 22, 22}, {"i22_scanner_1.png", 22, 22},
    {"i22_guard_0.png", 22, 22}, {"i22_guard_1.png", 22, 22}, {"i22_gate_0.png", 22, 22},
    {"i22_gate_1.png", 22, 22}, {"i22_threat_0.png", 22, 22}, {"i22_threat_1.png", 22, 22},
    {"i22_update_0.png", 22, 22}, {"i22_update_1.png", 22, 22}, {"i22_srv_messages_0.png", 22, 22},
    {"i22_srv_messages_1.png", 22, 22}, {"i22_settings_0.png", 22, 22}, {"i22_settings_1.png", 22, 22},
    {"i22_help_0.png", 22, 22}, {"i22_help_1.png", 22, 22}, {"i22_ready.png", 22, 22},
    {"i22_threat.png", 22, 22}, {"i22_warning.png", 22, 22}, {"i22_filter.png", 22, 22},
    {"scanner_loader.gif", 22, 22},
    // dashboard tiles, component badges, scan buttons, update states
    {"i28_guard.png", 28, 28}, {"i28_guard_alert.png", 28, 28}, {"i28_gate.png", 28, 28},
    {"i28_gate_alert.png", 28, 28}, {"i28_scanner.png", 28, 28}, {"i28_scanner_alert.png", 28, 28},
    {"i28_update.png", 28, 28}, {"i28_update_alert.png", 28, 28}, {"i28_full.png", 28, 28},
    {"i28_ok.png", 28, 28}, {"i28_warning.png", 28, 28}, {"i28_error.png", 28, 28},
    {"i28_updating.gif", 28, 28},
    // settings tabs
    {"i30_base.png", 30, 30}, {"i30_scanner.png", 30, 30}, {"i30_guard.png", 30, 30}, {"i30_gate.png", 30, 30},
    {"i30_exclusion.png", 30, 30}, {"i30_planner.png", 30, 30}, {"i30_network.png", 30, 30},
    {"i30_mode.png", 30, 30}, {"i30_cloud.png", 30, 30},
    // scan cards and their badges, the date editor
    {"i20_calendar.png", 20, 20}, {"i20_card_threat.png", 20, 20}, {"i20_card_check.png", 20, 20},
    {"i20_card_aborted.png", 20, 20}, {"i20_card_warning.png", 20, 20}, {"scanner_preloader.gif", 20, 20},
    {"i15_card_scanner.png", 15, 15}, {"i15_card_full.png", 15, 15}, {"i15_card_custom.png", 15, 15},
    // tray icon and menu, window icon
    {"i22.svg", 22, 22}, {"i22_alert.svg", 22, 22}, {"i22_error.svg", 22, 22},
    {"i16_menu_guard.png", 16, 16}, {"i16_menu_guard_alert.png", 16, 16}, {"i16_menu_gate.png", 16, 16},
    {"i16_menu_gate_alert.png", 16, 16}, {"i16_menu_update.png", 16, 16}, {"i16_menu_update_alert.png", 16, 16},
    {"gray_icon_16px.png", 16, 16}, {"i48_orvane_gray.png", 48, 48},
    // list rows, list states and small controls
    {"i13_archive.png", 13, 16}, {"i13_quarantine.png", 13, 16}, {"arrow_dropdown.png", 7, 16},
    {"model_preloader.gif", 32, 32}, {"i12-connection-ok.png", 12, 12}, {"i12-connection-warning.png", 12, 12},
    {"i12-connection-error.png", 12, 12}, {"i10_plus.png", 10, 10}, {"i10_plus_disabled.png", 10, 10},
    {"i10_minus.png", 10, 10}, {"i10_minus_disabled.png", 10, 10}, {"not_allowed_for16px.png", 11, 11},
    {"not_allowed_for24px.png", 16, 16}, {"not_allowed_for32px.png", 22, 22}, {"show_hidden.png", 16, 16},
    {"arrow_down_small.png", 6, 6}, {"arrow_right_small.png", 6, 6}, {"ctl-arrow-right.png", 10, 10},
    {"ctl-arrow-down.png", 10, 10}, {"arrow_down.png", 12, 12}, {"arrow_up.png", 12, 12},
    // locks, dialogs, drop areas
    {"lock_open.png", 28, 28}, {"lock_close.png", 28, 28}, {"lock_privacy.png", 64, 64},
    {"i70-warning.png", 70, 70}, {"img_add-file_b.png", 64, 80}, {"img_add-file_s.png", 32, 40},
    {"img_add-file_sx.png", 32, 40}, {"img_corvel.png", 94, 76},
};

// Names relative to :/sounds/. A repeated name would fail everySoundIsListed(), since the
// directory lists each file once.
const char* const soundNames[] = {"alert.wav", "cured.wav", "deleted.wav"};
// "it" and "pl" must have their catalogue files too, but agentTranslations() expects no text from
// them.
const char* const languages[] = {"de", "en", "fr", "ja", "ru", "uk", "it", "pl"};

// Bare file names directly inside the directory, without descending into subdirectories. A
// directory that does not exist gives an empty list, which then fails the comparison with the
// table.
QStringList resourceFiles(const QString& dir)
{
    QStringList names;
    QDirIterator it(dir);
    while (it.hasNext()) {
        it.next();
        names << it.fileName();
    }
    // The callers sort their own list the same way, so the comparison does not depend on the order
    // of the directory listing.
    names.sort();
    return names;
}

// Reads four bytes at any alignment and on any host byte order: 44 AC 00 00 gives 44100. The
// offset is not checked here, so the caller makes sure that at + 4 lies within the data.
quint32 le32(const QByteArray& data, int at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(data.constData() + at));
}

// The result is unsigned; callers that want a sample cast it to qint16. The bytes FF FF read as
// 65535 and become -1 by that cast.
quint16 le16(const QByteArray& data, int at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(data.constData() + at));
}

// Size and 44-byte header must be identical, while each 16-bit sample may differ by up to 2: 1000
// against 1002 passes, 1000 against 1003 does not. Data shorter than a header is compared whole by
// left(44), and the loop then has nothing to do.
bool nearlySameSound(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size() || a.left(44) != b.left(44))
        return false;
    for (int at = 44; at + 1 < a.size(); at += 2) {
        // The samples are widened to int before subtracting, so even -32768 against 32767 gives a
        // correct distance.
        if (qAbs(int(qint16(le16(a, at))) - int(qint16(le16(b, at)))) > 2)
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data() fills the table for the slot
// of the same name without that ending, which then runs once per row.
class tst_Resources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { orv::initResources(); }

    void images_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        for (const NamedImage& image : namedImages)
            QTest::newRow(image.name) << QString::fromLatin1(image.name) << QSize(image.width, image.height);
    }

    // The size is checked twice: first as the reader reports it before decoding, then on the
    // decoded picture. For a GIF the decoded picture is the first frame.
    void images()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QImageReader reader(QStringLiteral(":/images/") + name);
        QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
        QCOMPARE(reader.size(), size);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), size);
        // Nothing is blank: some pixel is drawn.
        bool drawn = false;
        // Both loop conditions test the flag, so the search ends at the first pixel that is not
        // fully transparent. Colour plays no part: an opaque white picture counts as drawn.
        for (int y = 0; y < image.height() && !drawn; ++y) {
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) > 0;
        }
        QVERIFY(drawn);
        // An animation needs at least two frames. QMovie reports 0 when the format cannot tell the
        // number, which fails here as well.
        if (name.endsWith(QLatin1String(".gif"))) {
            QMovie movie(QStringLiteral(":/images/") + name);
            QVERIFY(movie.isValid());
            QVERIFY(movie.frameCount() > 1);
        }
    }

    // The table above and the resources hold the same pictures: a picture
    // that a widget names but nobody made would paint nothing, silently.
    void everyImageIsListed()
    {
        QStringList listed;
        for (const NamedImage& image : namedImages)
            listed << QString::fromLatin1(image.name);
        listed.sort();
        // removeDuplicates() returns how many entries it dropped, so 0 means that no picture is
        // listed twice. It also keeps the order, so the list is still sorted for the next
        // comparison.
        QCOMPARE(listed.removeDuplicates(), 0);
        QCOMPARE(resourceFiles(QStringLiteral(":/images")), listed);
    }

    void sounds_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : soundNames)
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // 16-bit signed mono PCM at 22050 Hz behind a 44-byte header: the player
    // writes the files to the sound server as they are.
    void sounds()
    {
        QFETCH(QString, name);
        QFile file(QStringLiteral(":/sounds/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        // Guards the reads at fixed offsets below, the last of which ends at byte 44, and requires
        // some sample data after the header.
        QVERIFY(data.size() > 44);
        QCOMPARE(data.left(4), QByteArray("RIFF"));
        // The RIFF size leaves out its own first 8 bytes, the data size at offset 40 the whole
        // header. Half a second of sound is 11025 samples or 22050 bytes, so the file has 22094
        // bytes and the two fields hold 22086 and 22050.
        QCOMPARE(le32(data, 4), quint32(data.size() - 8));
        QCOMPARE(data.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(le32(data, 16), 16u);       // fmt chunk size
        QCOMPARE(le16(data, 20), quint16(1)); // PCM
        QCOMPARE(le16(data, 22), quint16(1)); // mono
        QCOMPARE(le32(data, 24), 22050u);
        QCOMPARE(le32(data, 28), 44100u);     // bytes per second
        QCOMPARE(le16(data, 32), quint16(2)); // block align
        QCOMPARE(le16(data, 34), quint16(16));
        QCOMPARE(data.mid(36, 4), QByteArray("data"));
        QCOMPARE(le32(data, 40), quint32(data.size() - 44));
        // Two bytes make one sample, and 22050 samples one second: 22050 bytes of data are 11025
        // samples, or 0.5 seconds.
        const double seconds = (data.size() - 44) / 2 / 22050.0;
        QVERIFY2(seconds > 0.2 && seconds < 2.0, qPrintable(QString::number(seconds)));
        // The absolute value is taken as int, so a sample of -32768 counts as 32768 and fails the
        // clipping check, as does 32767.
        int peak = 0;
        for (int at = 44; at + 1 < data.size(); at += 2)
            peak = qMax(peak, qAbs(int(qint16(le16(data, at)))));
        QVERIFY(peak > 8000);  // audible
        QVERIFY(peak < 32767); // not clipped
    }

    void everySoundIsListed()
    {
        QStringList listed;
        for (const char* name : soundNames)
            listed << QString::fromLatin1(name);
        listed.sort();
        QCOMPARE(resourceFiles(QStringLiteral(":/sounds")), listed);
    }

    // Qt Test finds the table by the test's name, so this forwards to the one that both catalogue
    // tests share.
    void agentTranslations_data() { translations_data(); }
    void translations_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : languages)
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    // The programs load "orvane-unix-gui_" plus the locale name from the
    // resource root and fall back to the language alone.
    void translations()
    {
        QFETCH(QString, language);
        // The exact file is checked as well, because load() keeps shortening the name at "_" and
        // "." until something is found, and would drop the language too.
        QVERIFY(QFile::exists(QStringLiteral(":/orvane-unix-gui_%1.qm").arg(language)));
        QTranslator translator;
        // No country is called "_XX", so for German load() misses orvane-unix-gui_de_XX.qm and
        // falls back to orvane-unix-gui_de.qm.
        QVERIFY(translator.load(QLatin1String("orvane-unix-gui_") + language + QLatin1String("_XX"),
                                QStringLiteral(":/")));
    }

    // The tray agent's catalogue, loaded the same way; Italian and Polish
    // have no texts yet.
    void agentTranslations()
    {
        QFETCH(QString, language);
        QVERIFY(QFile::exists(QStringLiteral(":/orvane-unix-gui-agent_%1.qm").arg(language)));
        QTranslator translator;
        // The result is kept rather than checked at once, since for Italian and Polish the test
        // looks at the missing text alone.
        const bool loaded = translator.load(QLatin1String("orvane-unix-gui-agent_") + language + QLatin1String("_XX"),
                                            QStringLiteral(":/"));
        // The translator is asked directly and need not be installed. It returns an empty string
        // for a text it does not hold, where tr() would fall back to the source text.
        const QString prompt =
            translator.translate("Agent", "To disable Corvel Guard, enter administrator login and password");
        if (language == QLatin1String("it") || language == QLatin1String("pl")) {
            QVERIFY(prompt.isEmpty());
            return;
        }
        // English is in this group too, so its catalogue must contain these texts itself.
        QVERIFY(loaded);
        QVERIFY(!prompt.isEmpty());
        QVERIFY(!translator.translate("TrayIconQt", "Open %1").isEmpty());
    }

    // The committed pictures and sounds are what the generator in the
    // repository draws: a change of the generator without a new run (or a
    // hand-edited picture) shows up here.
    void generatorMatchesCommittedFiles()
    {
        orvtest::TempDir out;
        const orvtest::ProcessResult run =
            orvtest::runProgram(orvtest::programPath(QStringLiteral("orvane-artgen")), {out.path(), "--no-gif"});
        QVERIFY2(run.finished && run.exitCode == 0, run.err.constData());
        const QDir committed(QStringLiteral(ORV_SOURCE_DIR "/resources"));
        int compared = 0;
        for (const QString& sub : {QStringLiteral("images"), QStringLiteral("sounds")}) {
            QDirIterator it(QDir(out.path()).filePath(sub));
            // The loop follows the generated files: one without a committed partner fails, while a
            // committed file that the generator did not write is not looked at.
            while (it.hasNext()) {
                const QString generated = it.next();
                const QString mine = committed.filePath(sub + QLatin1Char('/') + it.fileName());
                QVERIFY2(QFile::exists(mine), qPrintable(mine));
                if (generated.endsWith(QLatin1String(".png"))) {
                    // The raster engine's blending may round differently on
                    // another processor, and so may the sine of the C
                    // library: a step of a few levels is no change.
                    const QImage made = QImage(generated).convertToFormat(QImage::Format_ARGB32);
                    // Both pictures are brought to the same pixel format first, so a different
                    // storage format of the PNG does not count as a difference. An empty
                    // description means they match.
                    const QString difference = orvtest::imageDifference(
                        made, QImage(mine).convertToFormat(QImage::Format_ARGB32), 3);
                    QVERIFY2(difference.isEmpty(), qPrintable(it.fileName() + QStringLiteral(": ") + difference));
                } else if (generated.endsWith(QLatin1String(".wav"))) {
                    QVERIFY2(nearlySameSound(orvtest::readAll(generated), orvtest::readAll(mine)),
                             qPrintable(it.fileName()));
                } else {
                    // Other file types get no tolerance and must match byte for byte.
                    QVERIFY2(orvtest::readAll(generated) == orvtest::readAll(mine), qPrintable(it.fileName()));
                }
                ++compared;
            }
        }
        // Without a minimum count the test would pass after comparing nothing, for example if the
        // output directories were empty.
        QVERIFY(compared > 90);
    }

    // All pictures on the backgrounds they are shown on. Under Xvfb,
    // resources/tools/image-sheet saves it (ORV_IMAGE_SHEET=<file>) to look at.
    void imageSheet()
    {
        // The cells and labels are children of the sheet or of each other, so they are deleted
        // with it at the end of the test.
        QWidget sheet;
        auto* grid = new QGridLayout(&sheet);
        grid->setSpacing(0);
        const QStringList backgrounds = {QStringLiteral("#fbfbf7"), QStringLiteral("#eae8df"),
                                         QStringLiteral("#ffffff"), QStringLiteral("#f9f8f3")};
        // There are as many columns as backgrounds, so each column keeps one colour: picture 5
        // goes to row 1, column 1, on background 1. Changing one number alone would make the
        // colours run diagonally.
        const int columns = 4;
        int index = 0;
        for (const NamedImage& image : namedImages) {
            auto* cell = new QWidget(&sheet);
            // A plain child widget does not paint its palette's window colour unless this is set.
            cell->setAutoFillBackground(true);
            QPalette palette = cell->palette();
            palette.setColor(QPalette::Window, QColor(backgrounds.at(index % backgrounds.size())));
            cell->setPalette(palette);
            auto* row = new QHBoxLayout(cell);
            auto* picture = new QLabel(cell);
            // Large enough for the widest picture of the table (94 pixels) and the tallest (80),
            // so none is cropped.
            picture->setFixedSize(100, 84);
            picture->setAlignment(Qt::AlignCenter);
            const QString path = QStringLiteral(":/images/") + QLatin1String(image.name);
            if (QLatin1String(image.name).endsWith(QLatin1String(".gif"))) {
                // A frame from the first third of the animation.
                QImageReader reader(path);
                QImage frame = reader.read();
                // The reader hands out frames in sequence, the first being read already. With 12
                // frames, 12 / 3 = 4 further reads leave the fifth; with fewer than three frames
                // the first one stays.
                for (int i = reader.imageCount() / 3; i > 0; --i)
                    frame = reader.read();
                picture->setPixmap(QPixmap::fromImage(frame));
            } else {
                // Going through QIcon lets the SVG pictures be rendered at the size of the table.
                picture->setPixmap(QIcon(path).pixmap(QSize(image.width, image.height)));
            }
            auto* caption = new QLabel(QLatin1String(image.name), cell);
            caption->setFixedWidth(170);
            row->addWidget(picture);
            row->addWidget(caption);
            grid->addWidget(cell, index / columns, index % columns);
            ++index;
        }
        // The sheet is never shown, so it is given its layout's size here before it is grabbed.
        sheet.adjustSize();
        const QImage shot = sheet.grab().toImage();
        QVERIFY(!shot.isNull());
        // With the variable unset nothing is written, and the test ends with the check that the
        // sheet could be drawn.
        const QString target = qEnvironmentVariable("ORV_IMAGE_SHEET");
        if (!target.isEmpty())
            QVERIFY(shot.save(target, "PNG"));
    }
};

// The widgets and pixmaps of imageSheet() need a QApplication, which this macro creates and the
// guiless variant does not.
QTEST_MAIN(tst_Resources)
#include "tst_resources.moc"
