#include "gui_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kGrid = "427569381931872645865431279189756432756324198342198567214687953598243716673915824";

QByteArray completeGrid(const char* separator)
{
    QByteArray text = "81";
    for (int i = 0; i < 81; ++i)
        text += separator + QByteArray::number(i / 9) + "," + QByteArray::number(i % 9) + "," + kGrid[i];
    return text;
}

enum class Kind { File, Directory, Fifo, Unreadable };

} // namespace

// Every kind of file a disk can hold, through the open command of the view:
// a load either succeeds as a puzzle file reads or fails with nothing
// changed, and it never waits.
class HostileFilesTest : public QObject {
    Q_OBJECT

private slots:
    void openCommand_data();
    void openCommand();
};

void HostileFilesTest::openCommand_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<int>("emptyCells");

    const auto file = int(Kind::File);
    QTest::newRow("empty") << file << QByteArray() << false << 0;
    QTest::newRow("directory") << int(Kind::Directory) << QByteArray() << false << 0;
    QTest::newRow("named pipe") << int(Kind::Fifo) << QByteArray() << false << 0;
    QTest::newRow("unreadable") << int(Kind::Unreadable) << completeGrid("\n") << false << 0;
    QTest::newRow("10 MB of digits") << file << QByteArray(10'000'000, '7') << false << 0;
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char(i % 256);
    QTest::newRow("binary") << file << binary << false << 0;
    QTest::newRow("NUL bytes") << file << QByteArray("2\n0,0,5\n\0 1,1,6\n", 16) << true << 80;
    QTest::newRow("count 2147483647") << file << QByteArray("2147483647\n0,0,5\n1,1,6\n2,2,7\n") << true << 78;
    QTest::newRow("count -2147483648") << file << QByteArray("-2147483648\n0,0,5\n") << true << 81;
    QTest::newRow("count beyond int") << file << QByteArray("99999999999\n0,0,5\n") << false << 0;
    QTest::newRow("value beyond int") << file << QByteArray("1\n0,0,99999999999\n") << false << 0;
    QTest::newRow("rows and columns off the board")
        << file << QByteArray("5\n9,0,5\n0,9,5\n-1,0,5\n0,-1,5\n2147483647,0,1\n") << true << 81;
    QTest::newRow("byte order mark") << file << ("\xEF\xBB\xBF" + completeGrid("\n")) << true << 0;
    QTest::newRow("CR-only line ends") << file << completeGrid("\r") << true << 0;
    QTest::newRow("no final newline") << file << completeGrid(" ") << true << 0;
}

void HostileFilesTest::openCommand()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    QFETCH(int, emptyCells);
    if (Kind(kind) == Kind::Unreadable && ::geteuid() == 0)
        QSKIP("root reads every file");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("hostile.txt"));
    switch (Kind(kind)) {
    case Kind::Directory:
        QVERIFY(QDir().mkdir(path));
        break;
    case Kind::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Kind::File:
    case Kind::Unreadable: {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        if (Kind(kind) == Kind::Unreadable)
            QVERIFY(f.setPermissions(QFileDevice::Permissions()));
        break;
    }
    }

    ScriptedDialogs dialogs;
    CChildView view;
    view.setDialogs(&dialogs);
    dialogs.files.push_back(chosen("data4_6.txt"));
    view.OnOpenPuzzle();
    view.stepper.step();
    const auto before = view.board;
    const int stepsBefore = view.stepper.stepCount;

    dialogs.files.push_back(ViewDialogs::ChosenFile{QStringLiteral("hostile.txt"), path});
    view.OnOpenPuzzle();

    if (!loads) {
        QCOMPARE(view.puzzleName, QStringLiteral("data4_6.txt"));
        QCOMPARE(view.stepper.stepCount, stepsBefore);
        for (int i = 0; i < nonagrid::kCells; ++i) {
            QCOMPARE(view.board[i].getValue(), before[i].getValue());
            QCOMPARE(view.board[i].isGiven(), before[i].isGiven());
        }
        QCOMPARE(view.emptyList.count, 18);
        return;
    }
    QCOMPARE(view.puzzleName, QStringLiteral("hostile.txt"));
    QCOMPARE(view.emptyList.count, emptyCells);
    QCOMPARE(view.stepper.stepCount, 0);
    if (emptyCells == 0)
        for (int i = 0; i < nonagrid::kCells; ++i)
            QCOMPARE(view.board[i].getValue(), kGrid[i] - '0');
}

QTEST_MAIN(HostileFilesTest)
#include "hostile_files_test.moc"
