// Opening and paging through collections in the desktop program: counted
// and indexed once, off the UI thread, and broken puzzles passed over.

#include "gui_fixtures.h"

#include "collection_paging.h"
#include "puzzle_writers.h"
#include "resources.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

// Every test drives a real view whose dialogs are answered from a script, so the nested event
// loops, the index job and the messages run as they would for a user. The tests share one large
// file on disk; a test that changes that file has to clear its path, so that the next one gets a
// fresh copy.
class CollectionPagingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void aLargeCollectionIsIndexedOnce();
    void brokenPuzzlesArePassedOverBothWays_data();
    void brokenPuzzlesArePassedOverBothWays();
    void onlyBrokenPuzzlesLeftThatWaySaysSoAndStays();
    void blockCollectionsPageLikeLines_data();
    void blockCollectionsPageLikeLines();
    void cancellingTheIndexKeepsThePuzzleShown();
    void cancellingTheStartFilesIndexStartsWithNoPuzzle();
    void closingDuringTheIndexStopsItThenCloses();

private:
    // Holds every file the tests write and removes them when the test object goes, so tests that
    // write the same name replace each other's file.
    QTemporaryDir dir;
    QString large; // kLarge puzzles, one a line
};

namespace {

// This is more than 9^5 = 59049, so a line comes again 59049 lines later. Neighbouring lines still
// differ, because cell 0 holds i % 9, and that is all the paging checks need to tell a puzzle from
// the one before or after it.
constexpr int kLarge = 200000;

// Puzzle i of the large collection: five givens in five different rows,
// columns and boxes, spelling i in base 9, so that no two lines up to 9^5
// are alike.
std::string numbered(int i)
{
    std::string line(nonagrid::kCells, '.');
    int rest = i;
    // The lowest base 9 digit goes first, into cell 0. For i = 10, cell 0 gets '2' (10 % 9 = 1),
    // cell 40 gets '2' (the remaining 1) and the other three get '1'.
    for (const int cell : {0, 40, 80, 12, 28}) {
        line[static_cast<std::size_t>(cell)] = static_cast<char>('1' + rest % 9);
        rest /= 9;
    }
    return line;
}

// Puzzle number of the file at path as the core reads it, from the start.
std::string coreReading(const QString& path, int number)
{
    nonagrid::Board board;
    nonagrid::EmptyList list;
    const nonagrid::LoadReport report =
        nonagrid::loadUnchecked(QFile::encodeName(path).toStdString(), "core", board, list, number);
    // A failed load gives a text that no board's digits can equal, so a comparison with a shown
    // board fails instead of matching an empty one.
    return report.status == nonagrid::LoadStatus::Loaded ? boardDigits(board) : std::string("not loaded");
}


// The view is handed the address of dialogs, so dialogs is declared first and is destroyed last.
struct View {
    ScriptedDialogs dialogs;
    CChildView view;
    View() { view.setDialogs(&dialogs); }
    // Queues the answer before the command runs, since the file dialog is asked for inside
    // OnOpenPuzzle. The result only says that some puzzle is shown: on a view that already had one
    // it is true even when the new file was not opened.
    bool open(const QString& path)
    {
        dialogs.files.push_back(ViewDialogs::ChosenFile{QFileInfo(path).fileName(), path});
        view.OnOpenPuzzle();
        return !view.puzzleName.isEmpty();
    }
};

} // namespace

// Qt Test calls this before each test function and each data row. The file is written only while
// large is empty, that is the first time and after a test has cleared it.
void CollectionPagingTest::init()
{
    if (!large.isEmpty())
        return;
    QByteArray text;
    // 81 cells and a newline make 82 bytes a line, about 16.4 million bytes in all.
    text.reserve(kLarge * 82);
    for (int i = 0; i < kLarge; ++i)
        text += QByteArray::fromStdString(numbered(i)) + '\n';
    large = writeFile(dir, QStringLiteral("large.txt"), text);
}

void CollectionPagingTest::aLargeCollectionIsIndexedOnce()
{
    View v;
    QVERIFY(v.open(large));
    QCOMPARE(v.view.collectionIndexBuilds(), 1);
    QCOMPARE(v.view.puzzleCount(), kLarge);
    QCOMPARE(v.view.puzzleName, QStringLiteral("large.txt (1/200000)"));
    QCOMPARE(boardDigits(v.view.board), coreReading(large, 1));
    for (int i = 0; i < 3; ++i)
        press(v.view, Qt::Key_PageDown);
    QCOMPARE(v.view.puzzleNumber(), 4);
    QCOMPARE(boardDigits(v.view.board), coreReading(large, 4));
    press(v.view, Qt::Key_PageUp);
    QCOMPARE(boardDigits(v.view.board), coreReading(large, 3));

    // Far into the file, Page Down reads from the index, not from the
    // start: with the first two lines run together after the index was
    // made, a read from the start would land one puzzle further on.
    View far;
    QVERIFY(far.open(large));
    // Read before the file is altered below; afterwards the same call gives another puzzle.
    const std::string expected = coreReading(large, 150001);
    QVERIFY(far.view.openPuzzle(large, QStringLiteral("large.txt"), 150000));
    QCOMPARE(far.view.puzzleNumber(), 150000);
    QFile file(large);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(nonagrid::kCells));
    QVERIFY(file.putChar('1')); // the first newline
    file.close();
    // Makes sure the change can be seen by a reader that counts lines; without that, the match
    // after Page Down would prove nothing about the index.
    QCOMPARE_NE(coreReading(large, 150001), expected);
    press(far.view, Qt::Key_PageDown);
    QCOMPARE(far.view.puzzleName, QStringLiteral("large.txt (150001/200000)"));
    QCOMPARE(boardDigits(far.view.board), expected);
    press(far.view, Qt::Key_PageUp);
    QCOMPARE(far.view.puzzleNumber(), 150000);
    QCOMPARE(far.view.collectionIndexBuilds(), 2); // the two opens only
    QVERIFY(far.dialogs.messages.isEmpty());
    large.clear(); // made again for the next test
}

void CollectionPagingTest::brokenPuzzlesArePassedOverBothWays_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::newRow("file") << false;
    QTest::newRow("pasted") << true;
}

void CollectionPagingTest::brokenPuzzlesArePassedOverBothWays()
{
    QFETCH(bool, pasted);
    // Lines 1, 4 and 6 are puzzles; 2, 3 and 5 are broken.
    const std::string text = numbered(1) + "\n" + numbered(2).substr(1) + "\nx" + numbered(3).substr(1) + "\n" +
                             numbered(4) + "\n" + numbered(5) + "9\n" + numbered(6) + "\n";
    const QString path = writeFile(dir, QStringLiteral("collection.txt"), QByteArray::fromStdString(text));
    View v;
    if (pasted) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        v.view.OnPastePuzzle();
    } else {
        QVERIFY(v.open(path));
    }
    const QString name = pasted ? res::kClipboardName : QStringLiteral("collection.txt");
    QCOMPARE(v.view.puzzleName, name + QStringLiteral(" (1/6)"));

    struct Move {
        Qt::Key key;
        int lands;
        QStringList passedLines; // the lines of the broken puzzles told about
    };
    const Move moves[] = {
        {Qt::Key_PageDown, 4, {":2:", ":3:"}},
        {Qt::Key_PageDown, 6, {":5:"}},
        {Qt::Key_PageDown, 6, {}}, // the last: nothing further
        {Qt::Key_PageUp, 4, {":5:"}},
        {Qt::Key_PageUp, 1, {":3:", ":2:"}},
    };
    for (const Move& move : moves) {
        // Cleared for each move, so that the count below is that move's own.
        v.dialogs.messages.clear();
        press(v.view, move.key);
        QCOMPARE(v.view.puzzleNumber(), move.lands);
        QCOMPARE(v.view.puzzleName, name + QStringLiteral(" (%1/6)").arg(move.lands));
        if (!pasted)
            QCOMPARE(boardDigits(v.view.board), coreReading(path, move.lands));
        if (move.passedLines.isEmpty()) {
            QVERIFY(v.dialogs.messages.isEmpty());
            continue;
        }
        // However many broken puzzles a move passes over, they share one message: a heading and
        // then one line for each.
        QCOMPARE(v.dialogs.messages.size(), 1);
        QCOMPARE(v.dialogs.messages.constFirst().kind, ViewDialogs::Message::Warning);
        const QString said = v.dialogs.messages.constFirst().text;
        QVERIFY2(said.startsWith(res::kBrokenPassed.section(u'\n', 0, 0)), qPrintable(said));
        const QStringList lines = said.split(u'\n').mid(1);
        QCOMPARE(lines.size(), move.passedLines.size());
        for (int k = 0; k < lines.size(); ++k)
            QVERIFY2(lines[k].startsWith(name + move.passedLines[k]), qPrintable(said));
    }
}

void CollectionPagingTest::onlyBrokenPuzzlesLeftThatWaySaysSoAndStays()
{
    // A broken first puzzle is passed over at the open; nothing readable
    // follows the second.
    QByteArray text = QByteArray::fromStdString(numbered(0) + "9\n" + numbered(7)) + "\n";
    // Eight lines too short to be puzzles, numbers 3 to 10 of the file.
    for (int i = 0; i < 8; ++i)
        text += "1.2\n";
    const QString path = writeFile(dir, QStringLiteral("tail.txt"), text);
    View v;
    QVERIFY(v.open(path));
    QCOMPARE(v.view.puzzleName, QStringLiteral("tail.txt (2/10)"));
    QCOMPARE(v.dialogs.messages.size(), 1);
    QVERIFY(v.dialogs.messages.constFirst().text.contains(QStringLiteral("tail.txt:1:")));
    // One step gives the search a state that a reload would lose; the step count and the board are
    // compared with it after the failed move.
    v.view.OnStepForward();
    const std::string shown = boardDigits(v.view.board);
    const long long steps = v.view.search.stepCount();
    v.dialogs.messages.clear();
    press(v.view, Qt::Key_PageDown);
    QCOMPARE(v.view.puzzleNumber(), 2);
    QCOMPARE(boardDigits(v.view.board), shown);
    QCOMPARE(v.view.search.stepCount(), steps); // the search goes on as it was
    QCOMPARE(v.dialogs.messages.size(), 1);
    QCOMPARE(v.dialogs.messages.constFirst().kind, ViewDialogs::Message::Error);
    const QStringList lines = v.dialogs.messages.constFirst().text.split(u'\n');
    QCOMPARE(lines.size(), 1 + PageLanding::kNamed + 1); // five named, then how many more
    QVERIFY2(lines[1].startsWith(QStringLiteral("tail.txt:3:")), qPrintable(lines[1]));
    // Of the eight broken puzzles five are named, which leaves 8 - 5 = 3 for the closing line.
    QCOMPARE(lines.constLast(), res::kMoreBroken.arg(3));
    press(v.view, Qt::Key_PageUp); // puzzle 1 is broken too
    QCOMPARE(v.view.puzzleNumber(), 2);
    // The messages were not cleared after Page Down, so this counts one for each direction.
    QCOMPARE(v.dialogs.messages.size(), 2);
}

void CollectionPagingTest::blockCollectionsPageLikeLines_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("grid") << int(nonagrid::WriteFormat::Grid);
    QTest::newRow("ss") << int(nonagrid::WriteFormat::Ss);
}

void CollectionPagingTest::blockCollectionsPageLikeLines()
{
    QFETCH(int, format);
    const QString lines = dataFile("collection.txt");
    std::string text;
    for (int n = 1; n <= 6; ++n) {
        nonagrid::CellValues givens{};
        const std::string digits = coreReading(lines, n);
        for (int i = 0; i < nonagrid::kCells; ++i)
            givens[static_cast<std::size_t>(i)] = digits[static_cast<std::size_t>(i)] - '0';
        // The extra newline goes between puzzles, not before the first one.
        text += (n > 1 ? "\n" : "") + nonagrid::writePuzzle(givens, nonagrid::WriteFormat(format));
    }
    const QString path = writeFile(dir, QStringLiteral("blocks.sdk"), QByteArray::fromStdString(text));
    View v;
    QVERIFY(v.open(path));
    for (int n = 1; n <= 6; ++n) {
        QCOMPARE(v.view.puzzleName, QStringLiteral("blocks.sdk (%1/6)").arg(n));
        QCOMPARE(boardDigits(v.view.board), coreReading(lines, n));
        // The last pass presses Page Down on puzzle 6, which has to stay there for the way back to
        // start from 6.
        press(v.view, Qt::Key_PageDown);
    }
    for (int n = 6; n >= 1; --n) {
        press(v.view, Qt::Key_PageUp);
        // From puzzle n the move lands on n - 1; the last pass presses Page Up on puzzle 1 and
        // stays, hence the lower limit of 1.
        QCOMPARE(boardDigits(v.view.board), coreReading(lines, std::max(1, n - 1)));
    }
}

void CollectionPagingTest::cancellingTheIndexKeepsThePuzzleShown()
{
    View v;
    QVERIFY(v.open(dataFile("collection.txt")));
    press(v.view, Qt::Key_PageDown);
    const std::string shown = boardDigits(v.view.board);
    v.dialogs.messages.clear();
    // The timer can fire only once an event loop runs, which happens inside the open while the
    // index is being made. It must therefore be set before the call.
    QTimer::singleShot(0, &v.view, [&] { v.view.cancelJump(); });
    // The result is ignored because the earlier collection's name is still set, which makes open
    // return true here.
    v.open(large);
    QCOMPARE(v.view.puzzleName, QStringLiteral("collection.txt (2/6)"));
    QCOMPARE(boardDigits(v.view.board), shown);
    // Only the first collection's index counts; the cancelled one is not added.
    QCOMPARE(v.view.collectionIndexBuilds(), 1);
    QVERIFY(v.dialogs.messages.isEmpty());
    press(v.view, Qt::Key_PageDown); // still paging the collection shown
    QCOMPARE(v.view.puzzleName, QStringLiteral("collection.txt (3/6)"));
}

void CollectionPagingTest::cancellingTheStartFilesIndexStartsWithNoPuzzle()
{
    View v;
    v.view.startFile = large;
    // Set before OnCreate, which does not return until the start file's index has ended or been
    // cancelled.
    QTimer::singleShot(0, &v.view, [&] { v.view.cancelJump(); });
    v.view.OnCreate();
    QCOMPARE(v.dialogs.fileDialogs, 0); // as if the file dialog had been cancelled
    QVERIFY(v.view.puzzleName.isEmpty());
    QCOMPARE(v.view.emptyList.count, 0);
    QVERIFY(v.dialogs.messages.isEmpty());
}

void CollectionPagingTest::closingDuringTheIndexStopsItThenCloses()
{
    ClosingFrame closing;
    auto& [dialogs, frame, alive, view] = closing;
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    dialogs.files.push_back(ViewDialogs::ChosenFile{QStringLiteral("large.txt"), large});
    // The close arrives while OnOpenPuzzle is still on the stack and using the view, so the frame
    // must not be destroyed at that moment.
    QTimer::singleShot(0, frame, [frame] { frame->close(); });
    view.OnOpenPuzzle();
    QVERIFY2(alive, "the frame stays until the index has returned");
    QVERIFY(!view.isJumping());
    QVERIFY(view.puzzleName.isEmpty());
    // The wait runs the event loop, which gives the postponed close its turn.
    QTRY_VERIFY2(!alive, "then it closes");
}

QTEST_MAIN(CollectionPagingTest)
#include "collection_paging_test.moc"
