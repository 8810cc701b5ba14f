// The program's store of remembered settings: a remembered size or place is
// fitted to the screens before a window takes it, and a store whose file is
// not a regular file is never opened, so that nothing blocks on it or
// writes to it.

#include "gui_fixtures.h"
#include "languages.h"
#include "mainfrm.h"
#include "order_compare_dialog.h"
#include "search_map_window.h"
#include "settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <filesystem>

namespace {

const QString kMapSize = QStringLiteral("searchMap/size");

// The store's own file and its organisation's, as QSettings reads them.
QStringList storeFiles()
{
    return settingsFilesRead(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("Nonagrid"),
                             QStringLiteral("Nonagrid"));
}

enum class Kind { Fifo, Folder, Device };

// Puts something other than a regular file at path, its folder made first.
bool makeIrregular(const QString& path, Kind kind)
{
    QDir().mkpath(QFileInfo(path).path());
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Kind::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case Kind::Folder:
        return QDir().mkdir(path);
    case Kind::Device:
        return QFile::link(QStringLiteral("/dev/null"), path);
    }
    return false;
}

bool stillIrregular(const QString& path, Kind kind)
{
    const std::filesystem::path file = QFile::encodeName(path).toStdString();
    switch (kind) {
    case Kind::Fifo:
        return std::filesystem::is_fifo(std::filesystem::symlink_status(file));
    case Kind::Folder:
        return std::filesystem::is_directory(file) && std::filesystem::is_empty(file);
    case Kind::Device:
        return std::filesystem::is_symlink(std::filesystem::symlink_status(file)) &&
               std::filesystem::is_character_file(file);
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class SettingsStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir config;

private slots:
    void initTestCase()
    {
        // A store of the test's own, never the user's nor another test's.
        QVERIFY(config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    }

    void cleanup()
    {
        for (const QString& file : storeFiles())
            std::filesystem::remove_all(QFile::encodeName(file).toStdString());
    }

    void fittedToScreens_data()
    {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QSize>("otherwise");
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<QRect>("fitted");
        const QSize fallback(720, 420);
        const QList<QRect> one{QRect(0, 0, 1920, 1080)};
        const QList<QRect> panel{QRect(0, 32, 1920, 1048)};
        // The primary screen, a second one to its right and a third to its
        // left at negative coordinates.
        const QList<QRect> three{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024), QRect(-1280, 100, 1280, 800)};

        QTest::newRow("fits: kept") << QRect(100, 100, 720, 420) << fallback << one << QRect(100, 100, 720, 420);
        QTest::newRow("the whole area exactly") << QRect(0, 0, 1920, 1080) << fallback << one << QRect(0, 0, 1920, 1080);
        QTest::newRow("too large") << QRect(0, 0, 100000, 100000) << fallback << one << QRect(0, 0, 1920, 1080);
        QTest::newRow("too large, below a panel") << QRect(0, 0, 100000, 100000) << fallback << panel
                                                  << QRect(0, 32, 1920, 1048);
        QTest::newRow("too wide only") << QRect(50, 60, 5000, 300) << fallback << one << QRect(0, 60, 1920, 300);
        QTest::newRow("over the right and bottom edges") << QRect(1800, 1000, 720, 420) << fallback << one
                                                         << QRect(1200, 660, 720, 420);
        QTest::newRow("under a panel") << QRect(10, 0, 720, 420) << fallback << panel << QRect(10, 32, 720, 420);
        QTest::newRow("far off every screen") << QRect(50000, 50000, 720, 420) << fallback << one
                                              << QRect(1200, 660, 720, 420);
        QTest::newRow("negative place") << QRect(-500, -300, 720, 420) << fallback << one << QRect(0, 0, 720, 420);
        QTest::newRow("negative size") << QRect(30, 40, -5, -7) << fallback << one << QRect(30, 40, 720, 420);
        QTest::newRow("no width") << QRect(30, 40, 0, 420) << fallback << one << QRect(30, 40, 720, 420);
        QTest::newRow("no size, and the size otherwise too large")
            << QRect(0, 0, 0, 0) << QSize(3000, 2000) << one << QRect(0, 0, 1920, 1080);
        QTest::newRow("on the second screen: kept") << QRect(2000, 100, 720, 420) << fallback << three
                                                    << QRect(2000, 100, 720, 420);
        QTest::newRow("over the second screen's edge") << QRect(3000, 900, 720, 420) << fallback << three
                                                       << QRect(2480, 604, 720, 420);
        QTest::newRow("too large on the second screen") << QRect(2000, 0, 100000, 100000) << fallback << three
                                                        << QRect(1920, 0, 1280, 1024);
        QTest::newRow("across two screens: the one it overlaps most")
            << QRect(1500, 100, 720, 420) << fallback << three << QRect(1200, 100, 720, 420);
        QTest::newRow("on the screen at negative coordinates")
            << QRect(-1000, 150, 720, 420) << fallback << three << QRect(-1000, 150, 720, 420);
        QTest::newRow("above the screen at negative coordinates")
            << QRect(-1000, 0, 720, 420) << fallback << three << QRect(-1000, 100, 720, 420);
        QTest::newRow("below every screen: the primary one")
            << QRect(-1000, 5000, 720, 420) << fallback << three << QRect(0, 660, 720, 420);
        QTest::newRow("no screen: the size kept") << QRect(5, 5, 100000, 100000) << fallback << QList<QRect>{}
                                                  << QRect(5, 5, 100000, 100000);
        QTest::newRow("no screen, no size") << QRect(5, 5, -1, -1) << fallback << QList<QRect>{}
                                            << QRect(5, 5, 720, 420);
    }

    void fittedToScreens()
    {
        QFETCH(QRect, wanted);
        QFETCH(QSize, otherwise);
        QFETCH(QList<QRect>, areas);
        QFETCH(QRect, fitted);
        QCOMPARE(::fittedToScreens(wanted, otherwise, areas), fitted);
    }

    // The map restores its remembered size within the screen, whatever the
    // store holds, and stands beside the frame within the frame's screen.
    void theMapRestoresASizeThatFits_data()
    {
        QTest::addColumn<QVariant>("remembered");
        QTest::addColumn<QSize>("size"); // empty: as large as the screen allows
        QTest::newRow("a size that fits") << QVariant(QSize(640, 333)) << QSize(640, 333);
        QTest::newRow("100000 x 100000") << QVariant(QSize(100000, 100000)) << QSize();
        QTest::newRow("wider than the screen") << QVariant(QSize(30000, 300)) << QSize();
        QTest::newRow("negative") << QVariant(QSize(-640, -333)) << QSize(720, 420);
        QTest::newRow("not a size") << QVariant(QStringLiteral("huge")) << QSize(720, 420);
    }

    void theMapRestoresASizeThatFits()
    {
        QFETCH(QVariant, remembered);
        QFETCH(QSize, size);
        QVERIFY(remember(kMapSize, remembered));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(area.width() >= 720 && area.height() >= 420);
        CChildView view;
        {
            SearchMapWindow map(view);
            QVERIFY(area.width() >= map.width() && area.height() >= map.height());
            if (size.isValid())
                QCOMPARE(map.size(), size);
            else
                QVERIFY(map.width() == area.width() || map.height() == area.height());
        }

        TestFrame t;
        t.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.frame));
        t.frame.OnSearchMap();
        const SearchMapWindow* map = t.frame.searchMap();
        QVERIFY(map);
        const QRect room = t.frame.screen()->availableGeometry();
        const auto shown = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        QVERIFY2(room.contains(map->frameGeometry()),
                 qPrintable(shown(map->frameGeometry()) + QStringLiteral(" in ") + shown(room)));
    }

    // The comparison's own size is fitted too: the offscreen screen is
    // narrower than the dialog would be.
    void theComparisonFitsTheScreen()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const nonagrid::CellValues empty{};
        OrderCompareDialog dialog(empty, nonagrid::EmptyList{});
        QVERIFY(dialog.width() <= area.width() && dialog.height() <= area.height());
        QCOMPARE(dialog.size(), QSize(1280, 640).boundedTo(area.size()));
    }

    // The files looked at are the ones QSettings reads, in the default
    // format and the one tests use, wherever it was told to keep them.
    void theFilesLookedAtAreTheOnesRead()
    {
        const QStringList files = storeFiles();
        QVERIFY(files.size() >= 2);
        QCOMPARE(files[0], QSettings(QSettings::UserScope, QStringLiteral("Nonagrid"), QStringLiteral("Nonagrid")).fileName());
        QCOMPARE(files[0], config.path() + QStringLiteral("/Nonagrid/Nonagrid.conf"));
        QCOMPARE(files[1], config.path() + QStringLiteral("/Nonagrid.conf"));

        const QTemporaryDir elsewhere;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, elsewhere.path());
        const QStringList ini = settingsFilesRead(QSettings::IniFormat, QSettings::UserScope,
                                                  QStringLiteral("Org"), QStringLiteral("App"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
        QVERIFY(ini.size() >= 2);
        QCOMPARE(ini[0], elsewhere.path() + QStringLiteral("/Org/App.ini"));
        QCOMPARE(ini[1], elsewhere.path() + QStringLiteral("/Org.ini"));
    }

    // A regular file, or none, is read and written.
    void aRegularStoreRemembers()
    {
        QVERIFY(programSettings());
        QCOMPARE(rememberedValue(QStringLiteral("k"), 7).toInt(), 7);
        QVERIFY(remember(QStringLiteral("k"), 3));
        QCOMPARE(rememberedValue(QStringLiteral("k"), 7).toInt(), 3);
        QVERIFY(forget(QStringLiteral("k")));
        QCOMPARE(rememberedValue(QStringLiteral("k"), 7).toInt(), 7);
        QVERIFY(QFileInfo(storeFiles()[0]).isFile());
    }

    // Something other than a regular file where the store reads: nothing
    // opens it (a FIFO would hold the test until its timeout), nothing is
    // read or written, and the windows that remember start with their
    // defaults and close without a word to it.
    void anIrregularFileIsNeverOpened_data()
    {
        QTest::addColumn<int>("file"); // of storeFiles()
        QTest::addColumn<Kind>("kind");
        QTest::newRow("the store a FIFO") << 0 << Kind::Fifo;
        QTest::newRow("the store a folder") << 0 << Kind::Folder;
        QTest::newRow("the store a link to a device") << 0 << Kind::Device;
        QTest::newRow("the organisation's file a FIFO") << 1 << Kind::Fifo;
    }

    void anIrregularFileIsNeverOpened()
    {
        QFETCH(int, file);
        QFETCH(Kind, kind);
        const QString path = storeFiles()[file];
        QVERIFY(makeIrregular(path, kind));
        QCOMPARE(irregularFile(storeFiles()), path);
        QVERIFY(!programSettings());
        QCOMPARE(rememberedValue(kMapSize, QSize(1, 2)).toSize(), QSize(1, 2));
        QVERIFY(!remember(kMapSize, QSize(640, 333)));
        QVERIFY(!forget(kMapSize));
        nonagrid::storeLanguage(QStringLiteral("en"));
        QVERIFY(!nonagrid::storedLanguage());
        {
            TestFrame t;
            t.frame.show();
            t.frame.OnSearchMap();
            QVERIFY(t.frame.searchMap());
            QCOMPARE(t.frame.searchMap()->size(), QSize(720, 420));
            t.frame.searchMap()->close();
            t.frame.close();
        }
        QVERIFY(stillIrregular(path, kind));
    }

    // The program itself, started with a FIFO for its store, says so once
    // and ends: its version, and a picture drawn without a window (which
    // looks at the remembered language twice on its way).
    void theProgramStartsPastAFifo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output"); // a file it writes, if any
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << QString();
        QTest::newRow("an export") << QStringList{QStringLiteral("--export"), QStringLiteral("out.png"),
                                                  dataFile("easy-one-solution.txt")}
                                   << QStringLiteral("out.png");
    }

    void theProgramStartsPastAFifo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        const QTemporaryDir run;
        const QString store = run.path() + QStringLiteral("/config/Nonagrid/Nonagrid.conf");
        QVERIFY(makeIrregular(store, Kind::Fifo));
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), run.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), run.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(run.path());
        program.start(QStringLiteral(NONAGRID_PROGRAM), arguments);
        const bool ended = program.waitForFinished(90000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(ended, "the program waited on the FIFO");
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0, qPrintable(err));
        const QString said = store + QStringLiteral(" is not a regular file");
        QCOMPARE(err.count(said), 1);
        if (!output.isEmpty())
            QVERIFY(QFileInfo(run.path() + u'/' + output).size() > 0);
        QVERIFY(stillIrregular(store, Kind::Fifo));
    }
};

QTEST_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
