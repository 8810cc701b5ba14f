/*
 * Drives the view's open command with scripted dialogs in place of real ones, so a test queues the
 * file to be chosen and then reads back the messages shown. The data function supplies file names,
 * contents and expected results; the test writes each content to a temporary folder and opens it
 * over a puzzle already loaded and stepped once. That earlier state is what a refused file must
 * leave intact and an accepted one must replace. The last test checks the dialog's filter string
 * and the error for a missing file.
 */
#include "gui_fixtures.h"
#include "resources.h"

#include <QFile>
#include <QTemporaryDir>
#include <QDir>
#include <QRegularExpression>
#include <QtTest>

// Opening a puzzle file through the view's open command: every format
// loads, and the user is told in a message box when a file does not open
// as a puzzle (nothing changes then) or loads with something to note.
class OpenFileTest : public QObject {
    Q_OBJECT

private slots:
    void opensAndTells_data();
    void opensAndTells();
    void dialogFiltersAndAMissingFile();
};

namespace {

// Stored in an int column, hence the casts in the rows: a type of its own would have to be known
// to Qt's meta-type system.
enum Outcome { Silent, Warned, Refused };

// 81 cells row by row, '.' for an empty one; 32 are empty, the count the rows below start from.
const char* const kEasy = "36.78.4.9.41326..57.8...6.327..58.3..1.2.796.6.31947.2.56.123.....96528.1.28.354.";

// Expects all 81 cells; the result is nine lines of nine, each ended by a newline.
QByteArray rows(const QByteArray& cells)
{
    QByteArray text;
    for (int r = 0; r < 9; ++r)
        text += cells.mid(r * 9, 9) + "\n";
    return text;
}

} // namespace

void OpenFileTest::opensAndTells_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("told"); // a piece of the message
    QTest::addColumn<int>("emptyCells");

    // Text after the 81st cell, here "  #1", must not stop the line from loading.
    QTest::newRow("line") << "top.txt" << QByteArray(kEasy) + "  #1\n" << int(Silent) << QString() << 32;
    QTest::newRow("grid") << "easy.sdk" << rows(kEasy) << int(Silent) << QString() << 32;
    QByteArray ss = "*-----------*\n";
    for (int r = 0; r < 9; ++r) {
        const QByteArray row = QByteArray(kEasy).mid(r * 9, 9);
        ss += "|" + row.left(3) + "|" + row.mid(3, 3) + "|" + row.right(3) + "|\n";
        if (r == 2 || r == 5)
            ss += "|---+---+---|\n";
    }
    QTest::newRow("ss") << "easy.ss" << ss + "*-----------*\n" << int(Silent) << QString() << 32;
    // The border line takes bytes 0 to 13, so the first row's '|' is byte 14 and its digits start
    // at 15. Removing bytes 16 and 17 leaves "|3|78.|4.9|": 7 cells in 11 characters, so the fault
    // is told at column 12. The refused rows' last value, 0, is not read.
    QTest::newRow("ss row cut short") << "short.ss" << QByteArray(ss).replace(16, 2, "")
                                      << int(Refused) << QStringLiteral("short.ss:2:12: 這一列在 7 格後就結束了") << 0;
    QTest::newRow("grid with a letter") << "hard.sdk" << rows(QByteArray(kEasy).replace(33, 1, "x"))
                                        << int(Refused) << QStringLiteral("hard.sdk:4:7: 'x' 不是數字、'.' 或 '0'") << 0;
    QTest::newRow("line cut short") << "short.txt" << QByteArray(kEasy).left(79) << int(Refused)
                                    << QStringLiteral("short.txt:1:80: 這一行在 79 格後就結束了") << 0;
    QTest::newRow("native, no count") << "words.txt" << QByteArray("hello") << int(Refused)
                                      << QStringLiteral("words.txt:1:1: 給定數字的個數應在之處是 'h'") << 0;
    // The first row becomes "363...", its second 3 at column 3. A blank was filled, so 31 stay
    // empty.
    QTest::newRow("givens that clash") << "clash.txt" << QByteArray(kEasy).replace(2, 1, "3") << int(Warned)
                                       << QStringLiteral("clash.txt:1:3: 第 1 列有兩個 3") << 31;
    // Only the second entry lands on the board: 81 - 1 = 80 empty cells.
    QTest::newRow("entries off the board") << "odd.txt" << QByteArray("2\n9,0,5\n0,0,5\n") << int(Warned)
                                           << QStringLiteral("odd.txt:2:1: 這個項目沒有指到格子：它的列 9 不在 0..8 之內；已略過")
                                           << 80;
}

void OpenFileTest::opensAndTells()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, outcome);
    QFETCH(QString, told);
    QFETCH(int, emptyCells);

    QTemporaryDir dir;
    const QString path = writeFile(dir, name, content);

    ScriptedDialogs dialogs;
    CChildView view;
    view.setDialogs(&dialogs);
    dialogs.files.push_back(chosen("data4_6.txt"));
    view.OnOpenPuzzle();
    QVERIFY(dialogs.messages.isEmpty());
    // One step makes the count 1, so a search left alone can be told from one started again at 0.
    view.search.step();
    const std::string before = boardDigits(view.board);

    dialogs.files.push_back(ViewDialogs::ChosenFile{name, path});
    view.OnOpenPuzzle();

    if (outcome == Silent) {
        QVERIFY(dialogs.messages.isEmpty());
    } else {
        QCOMPARE(dialogs.messages.size(), 1);
        const auto& shown = dialogs.messages.constFirst();
        QCOMPARE(shown.kind, outcome == Refused ? ViewDialogs::Message::Error : ViewDialogs::Message::Warning);
        QVERIFY2(shown.text.contains(told), qPrintable(shown.text));
    }
    // A refusal must keep the name, the digits and the step count of the first puzzle.
    if (outcome == Refused) {
        QCOMPARE(view.puzzleName, QStringLiteral("data4_6.txt"));
        QCOMPARE(boardDigits(view.board), before);
        QCOMPARE(view.search.stepCount(), 1);
        return;
    }
    QCOMPARE(view.puzzleName, name);
    QCOMPARE(view.emptyList.count, emptyCells);
    QCOMPARE(view.search.stepCount(), 0);
}

// Sudoku files come first in the open dialog; a missing file is named.
void OpenFileTest::dialogFiltersAndAMissingFile()
{
    QVERIFY(res::kPuzzleFilters.startsWith(QStringLiteral("Sudoku 題目 (*.txt *.sdk *.grid *.ss);;Text File(*.txt);;")));
    QVERIFY(res::kPuzzleFilters.endsWith(QStringLiteral(";;All Files(*)")));
    // The last filter shows every file, those without an extension too; the
    // patterns are what the parentheses hold, as the file dialog reads them.
    const QString all = res::kPuzzleFilters.split(QStringLiteral(";;")).constLast();
    const QRegularExpression patterns(QStringLiteral("^(.*)\\(([^()]*)\\)$"));
    // "All Files(*)" gives the single pattern "*"; a pattern such as "*.*" would miss "puzzle" and
    // "README".
    const QStringList globs = patterns.match(all).captured(2).split(u' ', Qt::SkipEmptyParts);
    for (const char* name : {"puzzle.txt", "puzzle", "README", "a.b.sdk"})
        QVERIFY2(QDir::match(globs, QString::fromLatin1(name)), name);

    ScriptedDialogs dialogs;
    CChildView view;
    view.setDialogs(&dialogs);
    dialogs.files.push_back(ViewDialogs::ChosenFile{QStringLiteral("gone.txt"), dataFile("gone.txt")});
    view.OnOpenPuzzle();
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages.constFirst().kind, ViewDialogs::Message::Error);
    // The message as it stands, then why, as the system says it.
    QCOMPARE(dialogs.messages.constFirst().text,
             res::kCannotOpen.arg(QStringLiteral("gone.txt")) + QStringLiteral("（No such file or directory）"));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(OpenFileTest)
#include "open_file_test.moc"
