/*
 * Writes difficult files to a temporary directory, opens them through the view and checks the
 * outcome. One data-driven test loads a good puzzle first, so a refused file can be shown to leave
 * board, name and search as they were. The other writes very long runs to disk and measures how
 * far the process's peak memory grows while the view reads them. Each test's rows come from the
 * function of the same name ending in _data, which Qt Test calls first.
 */
#include "gui_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A full board, row by row, so cell i is row i / 9, column i % 9.
const char* const kGrid = "427569381931872645865431279189756432756324198342198567214687953598243716673915824";

// The count 81, then a row,column,value entry for each cell, with separator before each entry and
// nothing after the last. Cell 13, for example, becomes "1,4,7".
QByteArray completeGrid(const char* separator)
{
    QByteArray text = "81";
    for (int i = 0; i < 81; ++i)
        text += separator + QByteArray::number(i / 9) + "," + QByteArray::number(i % 9) + "," + kGrid[i];
    return text;
}

enum class Kind { File, Directory, Fifo, Unreadable };

// Peak resident memory of this process so far, in KiB.
long peakKiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // This is a high-water mark that never falls, so the difference of two readings shows only
    // growth past the earlier peak.
    return usage.ru_maxrss;
}

// A run of count copies of byte, written a MiB at a time.
void writeRun(QFile& file, char byte, qint64 count)
{
    // One chunk is reused for the whole run, so writing it costs about 1 MiB however large count
    // is.
    const QByteArray chunk(1 << 20, byte);
    for (; count >= chunk.size(); count -= chunk.size())
        file.write(chunk);
    file.write(chunk.left(count));
}

// Cells 40 to 48 are dots, which leaves nine empty cells in a line still 81 characters long.
const QByteArray kLine = QByteArray(kGrid).left(40) + "........." + QByteArray(kGrid).mid(49);

} // namespace

// Every kind of file a disk can hold, through the open command of the view:
// a load either succeeds as a puzzle file reads or fails with nothing
// changed, and it never waits.
class HostileFilesTest : public QObject {
    Q_OBJECT

private slots:
    void openCommand_data();
    void openCommand();
    void longRunsReadInBoundedMemory_data();
    void longRunsReadInBoundedMemory();
};

void HostileFilesTest::openCommand_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    // Read only for rows that load; the refused ones carry 0 as a filler.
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
    // The explicit length 16 keeps the bytes after the NUL, where a plain C string would end. Only
    // the first entry is placed, hence 80 empty cells.
    QTest::newRow("NUL bytes") << file << QByteArray("2\n0,0,5\n\0 1,1,6\n", 16) << true << 80;
    // The count may promise more than the file holds: the three entries present are placed, 81 - 3
    // = 78.
    QTest::newRow("count 2147483647") << file << QByteArray("2147483647\n0,0,5\n1,1,6\n2,2,7\n") << true << 78;
    QTest::newRow("count -2147483648") << file << QByteArray("-2147483648\n0,0,5\n") << true << 81;
    QTest::newRow("count beyond int") << file << QByteArray("99999999999\n0,0,5\n") << false << 0;
    QTest::newRow("value beyond int") << file << QByteArray("1\n0,0,99999999999\n") << false << 0;
    // All five entries lie outside the board and are passed over, so the load succeeds with 81
    // empty cells.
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
        // Opening a pipe for reading normally blocks until a writer appears, and none does here,
        // so a load that simply opened it would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Kind::File:
    case Kind::Unreadable: {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // Permissions go last, since the file must be written first. Its content is a complete
        // grid, so only the missing read permission can make the load fail.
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
    // Moves the search off its start, so a refused load that restarted it would show in the step
    // count.
    view.search.step();
    const auto before = view.board;
    const int stepsBefore = view.search.stepCount();

    dialogs.files.push_back(ViewDialogs::ChosenFile{QStringLiteral("hostile.txt"), path});
    view.OnOpenPuzzle();

    if (!loads) {
        QCOMPARE(view.puzzleName, QStringLiteral("data4_6.txt"));
        QCOMPARE(view.search.stepCount(), stepsBefore);
        for (int i = 0; i < nonagrid::kCells; ++i) {
            QCOMPARE(view.board[i].getValue(), before[i].getValue());
            QCOMPARE(view.board[i].isGiven(), before[i].isGiven());
        }
        QCOMPARE(view.emptyList.count, 18);
        return;
    }
    QCOMPARE(view.puzzleName, QStringLiteral("hostile.txt"));
    QCOMPARE(view.emptyList.count, emptyCells);
    QCOMPARE(view.search.stepCount(), 0);
    // The rows that load with no empty cells all come from completeGrid, so the board must equal
    // kGrid.
    if (emptyCells == 0)
        for (int i = 0; i < nonagrid::kCells; ++i)
            QCOMPARE(view.board[i].getValue(), kGrid[i] - '0');
}

using Writer = std::function<void(QFile&)>;

void HostileFilesTest::longRunsReadInBoundedMemory_data()
{
    // Rows carry a function that writes the file, not its bytes, so the table never holds a 96 MiB
    // run in memory.
    QTest::addColumn<Writer>("write");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<int>("puzzles");
    const qint64 run = 96 << 20;
    QTest::newRow("a count of endless zeros") << Writer([=](QFile& f) {
        f.write("-");
        writeRun(f, '0', run);
    }) << false << 0;
    QTest::newRow("an entry of endless zeros") << Writer([=](QFile& f) {
        f.write("2\n0,0,5\n1,1,");
        writeRun(f, '0', run);
    }) << false << 0;
    QTest::newRow("blanks before a collection's second puzzle") << Writer([=](QFile& f) {
        f.write(kLine + "\n");
        writeRun(f, ' ', run);
        f.write(kLine + "\n");
    }) << true << 2;
    QTest::newRow("carriage returns before a grid") << Writer([=](QFile& f) {
        writeRun(f, '\r', run);
        for (int r = 0; r < 9; ++r)
            f.write(kLine.mid(9 * r, 9) + "\n");
    }) << true << 1;
    // 20000 lines of 9 bytes put 180,000 bytes ahead of the puzzle.
    QTest::newRow("comment lines past the sniffing window") << Writer([](QFile& f) {
        for (int i = 0; i < 20000; ++i)
            f.write("# a note\n");
        f.write(kLine + "\n");
    }) << true << 1;
    // The three trailing blanks must not count as a third puzzle.
    QTest::newRow("a last line of blanks") << Writer([](QFile& f) { f.write(kLine + "\n" + kLine + "\n   "); })
                                         << true << 2;
}

// Files that once made the reader hold all it looked ahead at: each is
// read, or refused, in memory far below its size.
void HostileFilesTest::longRunsReadInBoundedMemory()
{
    QFETCH(Writer, write);
    QFETCH(bool, loads);
    QFETCH(int, puzzles);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("long.txt"));
    {
        // The inner scope closes the file, flushing it to disk before the view opens it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        write(f);
    }
    ScriptedDialogs dialogs;
    CChildView view;
    view.setDialogs(&dialogs);
    // Taken after the file is written, so the writer's own buffers are not counted as the reader's
    // growth.
    const long before = peakKiB();
    QCOMPARE(view.openPuzzle(path, QStringLiteral("long.txt")), loads);
    const long grown = peakKiB() - before;
    if (loads) {
        QCOMPARE(view.puzzleCount(), puzzles);
        QCOMPARE(view.emptyList.count, 9);
    }
    // Far below the 96 MiB runs; the sanitizers' shadow memory is theirs.
#if defined(__SANITIZE_ADDRESS__)
    Q_UNUSED(grown);
#else
    // The limit is 32 MiB, a third of a long run, so holding a whole run would exceed it.
    QVERIFY2(grown < 32 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(grown)));
#endif
}

QTEST_MAIN(HostileFilesTest)
#include "hostile_files_test.moc"
