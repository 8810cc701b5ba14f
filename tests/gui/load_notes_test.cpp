#include "gui_fixtures.h"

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
    for (const char* told : {"odd.txt:2:1: value 10 is not a digit 1..9", "odd.txt:3:1: value 0 is not a digit 1..9",
                             "odd.txt:4:1: value -2 is not a digit 1..9"})
        QVERIFY2(shown.text.contains(QLatin1String(told)), qPrintable(shown.text));
    QVERIFY2(!shown.text.contains(QLatin1String("value 7")), qPrintable(shown.text));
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

QTEST_MAIN(LoadNotesTest)
#include "load_notes_test.moc"
