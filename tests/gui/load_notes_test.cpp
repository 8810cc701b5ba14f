#include "gui_fixtures.h"

#include "languages.h"
#include "reason_text.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// What the desktop program tells of a file it loads: entries whose value is
// not a digit go into the warning box; grids parted by blank lines open as
// a collection.
class LoadNotesTest : public QObject {
    Q_OBJECT

private slots:
    void valuesThatAreNotDigitsAreNamed();
    void gridsPartedByBlankLinesAreACollection();
    void everyReasonInEitherLanguage();
    void aNoteInEnglishIsTheTerminalsLine();
};

void LoadNotesTest::valuesThatAreNotDigitsAreNamed()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("odd.txt"), "4\n4,4,10\n0,0,0\n1,1,-2\n2,2,7\n");
    ScriptedDialogs dialogs;
    CChildView view;
    view.setDialogs(&dialogs);
    dialogs.files.push_back(ViewDialogs::ChosenFile{QStringLiteral("odd.txt"), path});
    view.OnOpenPuzzle();

    QCOMPARE(dialogs.messages.size(), 1);
    const auto& shown = dialogs.messages.constFirst();
    QCOMPARE(shown.kind, ViewDialogs::Message::Warning);
    // In the program's language, the reasons too.
    for (const QString& told : {QStringLiteral("odd.txt:2:1: 值 10 不是 1..9 的數字"),
                                QStringLiteral("odd.txt:3:1: 值 0 不是 1..9 的數字"),
                                QStringLiteral("odd.txt:4:1: 值 -2 不是 1..9 的數字")})
        QVERIFY2(shown.text.contains(told), qPrintable(shown.text));
    QVERIFY2(!shown.text.contains(QStringLiteral("值 7")), qPrintable(shown.text));
    // Stored as they stand: the load is unchecked.
    QCOMPARE(view.board.at(4, 4).getValue(), 10);
    QCOMPARE(view.emptyList.count, 78);
}

void LoadNotesTest::gridsPartedByBlankLinesAreACollection()
{
    const QByteArray grid = "36.78.4.9\n.41326..5\n7.8...6.3\n27..58.3.\n.1.2.796.\n6.31947.2\n.56.123..\n"
                            "...96528.\n1.28.354.\n";
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("three.sdk"), grid + "\n" + grid + "\n" + grid);
    ScriptedDialogs dialogs;
    CChildView view;
    view.setDialogs(&dialogs);
    dialogs.files.push_back(ViewDialogs::ChosenFile{QStringLiteral("three.sdk"), path});
    view.OnOpenPuzzle();
    QVERIFY(dialogs.messages.isEmpty());
    QCOMPARE(view.puzzleName, QStringLiteral("three.sdk (1/3)"));
    QCOMPARE(view.emptyList.count, 32);
}

// Every reason a reader gives reads in English word for word as the
// terminal program prints it, and in Chinese holds no English word (the
// names of the native entry's fields and of Simple Sudoku aside) but every
// number and character it names.
void LoadNotesTest::everyReasonInEitherLanguage()
{
    const QRegularExpression englishWord(QStringLiteral("[a-z]{3,}"));
    const QStringList kept{QStringLiteral("row"), QStringLiteral("column"), QStringLiteral("value"),
                           QStringLiteral("imple"), QStringLiteral("udoku")};
    const QList<std::pair<int, const char*>> characters{{'h', "'h'"}, {' ', nullptr}, {'\t', nullptr}, {0xC3, "0xC3"}};
    for (int code = 0; code < nonagrid::kReasonCodes; ++code)
        for (const std::array<long long, 3>& numbers : {std::array<long long, 3>{1, 2, 3}, {81, 7, 5}})
            for (const auto& [c, shown] : characters) {
                const nonagrid::Reason reason{static_cast<nonagrid::ReasonCode>(code), numbers, c};
                const QString english = QString::fromStdString(nonagrid::englishText(reason));
                QVERIFY2(!english.isEmpty(), qPrintable(QString::number(code)));

                const QString chinese = reasonText(reason);
                QVERIFY2(chinese != english, qPrintable(chinese));
                QString words = chinese;
                for (const QString& k : kept)
                    words.remove(k);
                QVERIFY2(!words.contains(englishWord), qPrintable(chinese));
                // What the English names, the Chinese names too.
                for (const QRegularExpressionMatch& number : QRegularExpression(QStringLiteral("\\d+")).globalMatch(english))
                    QVERIFY2(chinese.contains(number.captured()) || number.captured() == QStringLiteral("0"), qPrintable(chinese + u'|' + english));
                if (shown && english.contains(QLatin1String(shown)))
                    QVERIFY2(chinese.contains(QLatin1String(shown)), qPrintable(chinese));

                nonagrid::useLanguage(*nonagrid::findLanguage(QStringLiteral("en")));
                const QString translated = reasonText(reason);
                nonagrid::useLanguage(nonagrid::languages().front());
                QCOMPARE(translated, english);
            }
}

// A loaded file's notes in English are the lines the core writes for a log.
void LoadNotesTest::aNoteInEnglishIsTheTerminalsLine()
{
    QByteArray text = "8\n0,0,3\n0,1,3\n";
    for (int i = 0; i < 6; ++i)
        text += "9,9,1\n"; // skipped, the sixth only counted
    nonagrid::TextInput input = nonagrid::TextInput::fromText(std::string_view(text.constData(), text.size()));
    nonagrid::Board board;
    nonagrid::EmptyList list;
    const nonagrid::LoadReport report = nonagrid::loadUnchecked(input, "n.txt", board, list);
    QVERIFY(report.clashAt);
    QCOMPARE(report.skippedEntries.more, 1);

    nonagrid::useLanguage(*nonagrid::findLanguage(QStringLiteral("en")));
    const QStringList lines = entryNoteLines(QStringLiteral("n.txt"), report);
    const QString clash = describedText(QStringLiteral("n.txt"), *report.clashAt);
    nonagrid::useLanguage(nonagrid::languages().front());
    QStringList core;
    for (const std::string& line : report.skipped)
        core << QString::fromStdString(line);
    QCOMPARE(lines, core);
    QCOMPARE(clash, QString::fromStdString(report.clash));
    QCOMPARE(clash, QStringLiteral("n.txt:3:1: two 3s in row 1"));

    const QStringList chinese = entryNoteLines(QStringLiteral("n.txt"), report);
    QCOMPARE(chinese.size(), 6);
    QCOMPARE(chinese.front(), QStringLiteral("n.txt:4:1: 這個項目沒有指到格子：它的列 9 不在 0..8 之內；已略過"));
    QCOMPARE(chinese.back(), QStringLiteral("n.txt：另有 1 個項目沒有指到格子；已略過"));
}

QTEST_MAIN(LoadNotesTest)
#include "load_notes_test.moc"
