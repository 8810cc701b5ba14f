// Saving a puzzle over a file that holds more than that puzzle, or that is
// more than its bytes: a collection, a file's comments and notes, a file
// changed since it was read, its mode, owner and links, and names of every
// length.

#include "gui_fixtures.h"

#include "escape_controls.h"
#include "puzzle_saving.h"
#include "resources.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

// A sparse puzzle: the last cell given, the first empty.
const QByteArray kPuzzle = QByteArray(80, '.') + "9";
// kPuzzle once a 4 is typed into its first cell.
const QByteArray kTyped = "4" + QByteArray(79, '.') + "9";

QByteArray rows(const QByteArray& cells)
{
    QByteArray text;
    for (int r = 0; r < 9; ++r)
        text += cells.mid(r * 9, 9) + '\n';
    return text;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

// Types a 4 into the first cell and leaves edit mode.
void typeFour(CChildView& view)
{
    press(view, Qt::Key_F2);
    moveTo(view, 0);
    press(view, Qt::Key_4);
    press(view, Qt::Key_F2);
    QVERIFY(!view.isEditing());
    QVERIFY(view.isUnsaved());
}

// The permission and kind bits of a file.
mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

} // namespace

class SavingTest : public QObject {
    Q_OBJECT

private slots:
    void ctrlSWritesACollectionBackWithOnlyThatPuzzleChanged();
    void saveAsOffersANameBesideTheFile();
    void ctrlSKeepsWhatTheFileHeldBeyondItsGivens_data();
    void ctrlSKeepsWhatTheFileHeldBeyondItsGivens();
    void aFormatThatCannotKeepItAllAsksFirst();
    void aFileChangedSinceItWasReadAsksFirst_data();
    void aFileChangedSinceItWasReadAsksFirst();
    void aCollectionChangedSinceItWasReadIsReadAgain();
    void aSaveKeepsModeAndOwner_data();
    void aSaveKeepsModeAndOwner();
    void linksAndWhatIsNoRegularFile();
    void anyNameThatFitsCanBeSaved();
    void aSaveFailureOnStandardErrorEscapesTheName();
    void theSaveDialogAsksAboutTheNameItCompletes();
};

void SavingTest::ctrlSWritesACollectionBackWithOnlyThatPuzzleChanged()
{
    QTemporaryDir dir;
    const QByteArray other = "5" + QByteArray(80, '.');
    const QByteArray before = "# three puzzles\n" + rows(other) + "\n" + rows(kPuzzle) + "\n" + rows(other) + "\nnotes\n";
    const QString path = writeFile(dir, QStringLiteral("coll2.grid"), before);
    EditView e(path);
    QCOMPARE(e.view.puzzleCount(), 3);
    e.view.OnNextPuzzle(+1);
    QCOMPARE(e.view.puzzleNumber(), 2);
    typeFour(e.view);

    QVERIFY(e.view.OnSavePuzzle());
    QVERIFY(e.dialogs.saveOffered.isEmpty()); // no dialog: back into the collection
    QVERIFY(e.dialogs.replaceAsked.isEmpty());
    QCOMPARE(contents(path), "# three puzzles\n" + rows(other) + "\n" + rows(kTyped) + "\n" + rows(other) + "\nnotes\n");
    QVERIFY(!e.view.isUnsaved());
    QCOMPARE(e.view.puzzleNumber(), 2);
    QCOMPARE(e.view.puzzleCount(), 3);

    // Paging on and saving again works from the same file.
    e.view.OnNextPuzzle(+1);
    typeFour(e.view);
    QVERIFY(e.view.OnSavePuzzle());
    QVERIFY(e.dialogs.replaceAsked.isEmpty());
    QCOMPARE(contents(path),
             "# three puzzles\n" + rows(other) + "\n" + rows(kTyped) + "\n" + rows("4" + other.mid(1)) + "\nnotes\n");

    // Save As given the collection's own file writes it back the same way,
    // never as that one puzzle alone.
    e.view.OnNextPuzzle(-1);
    press(e.view, Qt::Key_F2);
    moveTo(e.view, 80);
    press(e.view, Qt::Key_7);
    press(e.view, Qt::Key_F2);
    e.dialogs.saveAnswers.push_back(ViewDialogs::SaveChoice{path, nonagrid::WriteFormat::Line});
    QVERIFY(e.view.OnSavePuzzleAs());
    QCOMPARE(contents(path), "# three puzzles\n" + rows(other) + "\n" + rows(kTyped.left(80) + "7") + "\n" +
                                 rows("4" + other.mid(1)) + "\nnotes\n");
    EditView again(path);
    QCOMPARE(again.view.puzzleCount(), 3);
}

void SavingTest::saveAsOffersANameBesideTheFile()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString collection = writeFile(dir, QStringLiteral("sub/coll2.grid"),
                                         rows(kPuzzle) + "\n" + rows(kPuzzle) + "\n" + rows(kPuzzle));
    const QString single = writeFile(dir, QStringLiteral("sub/one.ss"), QByteArray::fromStdString(nonagrid::writePuzzle(
                                                                            {}, nonagrid::WriteFormat::Ss)));
    const QString bare = writeFile(dir, QStringLiteral("sub/lines"), kPuzzle + "\n" + kPuzzle + "\n");
    // Started elsewhere: the dialog still opens beside the file.
    QVERIFY(QDir::current().absolutePath() != QFileInfo(collection).absolutePath());

    EditView e(collection);
    e.view.OnNextPuzzle(+1);
    e.view.OnNextPuzzle(+1);
    QVERIFY(!e.view.OnSavePuzzleAs()); // cancelled: nothing written
    EditView one(single);
    QVERIFY(!one.view.OnSavePuzzleAs());
    EditView lines(bare);
    lines.view.OnNextPuzzle(+1);
    QVERIFY(!lines.view.OnSavePuzzleAs());

    const QList<std::pair<ViewDialogs::SaveOffer, ViewDialogs::SaveOffer>> offers{
        {e.dialogs.offers.value(0), {dir.filePath(QStringLiteral("sub/coll2-3.grid")), nonagrid::WriteFormat::Grid}},
        {one.dialogs.offers.value(0), {dir.filePath(QStringLiteral("sub/one.ss")), nonagrid::WriteFormat::Ss}},
        {lines.dialogs.offers.value(0), {dir.filePath(QStringLiteral("sub/lines-2.txt")), nonagrid::WriteFormat::Line}},
    };
    // A pasted puzzle after a new one: not offered the new one's name.
    EditView pasted;
    press(pasted.view, Qt::Key_N, Qt::ControlModifier);
    press(pasted.view, Qt::Key_Escape);
    QVERIFY(pasted.view.openPuzzleText(kPuzzle + "\n", QStringLiteral("pasted")));
    QVERIFY(!pasted.view.OnSavePuzzleAs());
    QCOMPARE(pasted.dialogs.saveOffered, QStringList{QStringLiteral("pasted.txt")});

    // The patterns a filter holds in its parentheses, as the file dialog
    // reads them.
    const auto globs = [](const QString& filter) {
        static const QRegularExpression patterns(QStringLiteral("^(.*)\\(([^()]*)\\)$"));
        return patterns.match(res::translated(filter)).captured(2).split(u' ', Qt::SkipEmptyParts);
    };
    for (const auto& [offered, expected] : offers) {
        QCOMPARE(offered.path, expected.path);
        QCOMPARE(offered.format, expected.format);
        // The name offered shows in the save dialog under its format, beside
        // the file it came from, and in the open dialog once it is saved.
        const QString name = QFileInfo(offered.path).fileName();
        const auto format = std::ranges::find(saveFormats(), offered.format, &SaveFormat::format);
        QVERIFY(format != saveFormats().end());
        QVERIFY2(QDir::match(globs(*format->filter), name), qPrintable(res::translated(*format->filter) + " " + name));
        QVERIFY2(QDir::match(globs(res::kSudokuFilter), name), qPrintable(name));
    }
    QCOMPARE(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files),
             (QStringList{QStringLiteral("coll2.grid"), QStringLiteral("lines"), QStringLiteral("one.ss")}));
}

void SavingTest::ctrlSKeepsWhatTheFileHeldBeyondItsGivens_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("native notes after the last entry")
        << QByteArray("1\n8,8,9\nfrom the Sunday paper\nsolved in 3 min\n")
        << QByteArray("2\n0,0,4\n8,8,9\nfrom the Sunday paper\nsolved in 3 min\n");
    QTest::newRow("line comment") << kPuzzle + "  rated 1.2, from a book\n" << kTyped + "  rated 1.2, from a book\n";
    QTest::newRow("grid header and notes") << "# from a book\n" + rows(kPuzzle) + "\nsolved in 3 min\n"
                                           << "# from a book\n" + rows(kTyped) + "\nsolved in 3 min\n";
    QTest::newRow("grid with CR LF") << rows(kPuzzle).replace("\n", "\r\n") << rows(kTyped).replace("\n", "\r\n");
}

void SavingTest::ctrlSKeepsWhatTheFileHeldBeyondItsGivens()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("kept.txt"), before);
    EditView e(path);
    typeFour(e.view);
    QVERIFY(e.view.OnSavePuzzle());
    QVERIFY(e.dialogs.replaceAsked.isEmpty());
    QCOMPARE(contents(path), after);
    EditView again(path);
    QCOMPARE(boardDigits(again.view.board), givenDigits(e.view));
}

void SavingTest::aFormatThatCannotKeepItAllAsksFirst()
{
    // Two entries on a line: native is written one entry a line.
    QTemporaryDir dir;
    const QByteArray before = "2\n8,7,1 8,8,9\n";
    const QString path = writeFile(dir, QStringLiteral("packed.txt"), before);
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.txt"));
    EditView e(path);
    typeFour(e.view);

    QVERIFY(!e.view.OnSavePuzzle()); // cancelled
    QCOMPARE(e.dialogs.replaceAsked.size(), 1);
    QVERIFY2(e.dialogs.replaceAsked[0].contains(QStringLiteral("packed.txt")), qPrintable(e.dialogs.replaceAsked[0]));
    QCOMPARE(contents(path), before);
    QVERIFY(e.view.isUnsaved());

    e.dialogs.replaceAnswers = {ViewDialogs::ReplaceAnswer::SaveAs};
    e.dialogs.saveAnswers.push_back(ViewDialogs::SaveChoice{elsewhere, nonagrid::WriteFormat::Native});
    QVERIFY(e.view.OnSavePuzzle());
    QCOMPARE(e.dialogs.saveOffered.size(), 1);
    QCOMPARE(contents(path), before);
    QCOMPARE(contents(elsewhere), QByteArray("3\n0,0,4\n8,7,1\n8,8,9\n"));

    EditView replace(path);
    typeFour(replace.view);
    replace.dialogs.replaceAnswers = {ViewDialogs::ReplaceAnswer::Replace};
    QVERIFY(replace.view.OnSavePuzzle());
    QCOMPARE(contents(path), QByteArray("3\n0,0,4\n8,7,1\n8,8,9\n"));
}

void SavingTest::aFileChangedSinceItWasReadAsksFirst_data()
{
    QTest::addColumn<QByteArray>("changedTo");
    QTest::addColumn<bool>("sameTime"); // its time of change put back as it was
    QTest::newRow("longer") << kPuzzle + "  a comment added\n" << false;
    QTest::newRow("same size and time, other contents") << QByteArray(79, '.') + "19\n" << true;
}

void SavingTest::aFileChangedSinceItWasReadAsksFirst()
{
    QFETCH(QByteArray, changedTo);
    QFETCH(bool, sameTime);
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("shared.txt"), kPuzzle + "\n");
    struct stat read {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &read), 0);
    EditView e(path);
    typeFour(e.view);

    // Another program writes the file meanwhile.
    writeFile(dir, QStringLiteral("shared.txt"), changedTo);
    if (sameTime) {
        const timespec times[2] = {read.st_atim, read.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
    QVERIFY(!e.view.OnSavePuzzle()); // cancelled
    QCOMPARE(e.dialogs.replaceAsked.size(), 1);
    QVERIFY2(e.dialogs.replaceAsked[0].contains(QStringLiteral("shared.txt")), qPrintable(e.dialogs.replaceAsked[0]));
    QCOMPARE(contents(path), changedTo);
    QVERIFY(e.view.isUnsaved());

    // Replaced: the puzzle goes into the file as it is now.
    e.dialogs.replaceAnswers = {ViewDialogs::ReplaceAnswer::Replace};
    QVERIFY(e.view.OnSavePuzzle());
    QCOMPARE(contents(path).left(81), kTyped);
    QVERIFY(!e.view.isUnsaved());
    // Once saved, the next save asks nothing.
    press(e.view, Qt::Key_F2);
    press(e.view, Qt::Key_5);
    press(e.view, Qt::Key_F2);
    QVERIFY(e.view.OnSavePuzzle());
    QCOMPARE(e.dialogs.replaceAsked.size(), 2);
}

// Replaced all the same: the puzzle goes in at its number in the file as it
// is now, and the collection is indexed again, its puzzles where they now
// stand.
void SavingTest::aCollectionChangedSinceItWasReadIsReadAgain()
{
    QTemporaryDir dir;
    const QByteArray other = "5" + QByteArray(80, '.');
    const QString path = writeFile(dir, QStringLiteral("grown.txt"), kPuzzle + "\n" + kPuzzle + "\n");
    EditView e(path);
    e.view.OnNextPuzzle(+1);
    typeFour(e.view);
    // Another program puts a puzzle in front.
    writeFile(dir, QStringLiteral("grown.txt"), other + "  new\n" + kPuzzle + "\n" + kPuzzle + "\n");
    e.dialogs.replaceAnswers = {ViewDialogs::ReplaceAnswer::Replace};
    QVERIFY(e.view.OnSavePuzzle());
    QCOMPARE(e.dialogs.replaceAsked.size(), 1);
    QCOMPARE(contents(path), other + "  new\n" + kTyped + "\n" + kPuzzle + "\n");
    QCOMPARE(e.view.puzzleCount(), 3);
    QCOMPARE(e.view.puzzleNumber(), 2);
    QCOMPARE(givenDigits(e.view), std::string("4") + std::string(79, '0') + "9");
    e.view.OnNextPuzzle(+1);
    QCOMPARE(e.view.puzzleNumber(), 3);
    QCOMPARE(givenDigits(e.view), std::string(80, '0') + "9");
}

void SavingTest::aSaveKeepsModeAndOwner_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("owner"); // -1: the user's own
    QTest::newRow("read-only") << 0444 << -1;
    QTest::newRow("owner only") << 0600 << -1;
    QTest::newRow("set-user, another user's") << 04751 << 65534;
    QTest::newRow("set-group and sticky") << 03775 << -1;
}

void SavingTest::aSaveKeepsModeAndOwner()
{
    QFETCH(int, mode);
    QFETCH(int, owner);
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("kept.txt"), kPuzzle + "\n");
    const QByteArray name = QFile::encodeName(path);
    if (owner >= 0 && ::chown(name.constData(), owner, owner) != 0)
        QSKIP("giving a file to another user needs root");
    QCOMPARE(::chmod(name.constData(), mode), 0);
    struct stat before {};
    QCOMPARE(::stat(name.constData(), &before), 0);

    QCOMPARE(writeWholeFile(path, kTyped + "\n"), std::nullopt);
    QCOMPARE(contents(path), kTyped + "\n");
    struct stat after {};
    QCOMPARE(::stat(name.constData(), &after), 0);
    QCOMPARE(after.st_mode & 07777, mode_t(mode));
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
}

void SavingTest::linksAndWhatIsNoRegularFile()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("file.txt"), "old\n");
    const QString hardLink = dir.filePath(QStringLiteral("hard.txt"));
    const QString symLink = dir.filePath(QStringLiteral("soft.txt"));
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(hardLink).constData()), 0);
    QVERIFY(QFile::link(QStringLiteral("file.txt"), symLink));

    // Through a symbolic link: the file it leads to, the link kept.
    QCOMPARE(writeWholeFile(symLink, "through the link\n"), std::nullopt);
    QVERIFY(QFileInfo(symLink).isSymLink());
    QCOMPARE(contents(path), QByteArray("through the link\n"));
    // A hard link goes on naming the old text, as the README says.
    QCOMPARE(contents(hardLink), QByteArray("old\n"));

    // A FIFO is refused, with its reason, and stays one.
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const std::optional<QString> refused = writeWholeFile(fifo, "x\n");
    QCOMPARE(refused, std::optional<QString>(res::translated(res::kNotARegularFile)));
    QVERIFY(S_ISFIFO(modeOf(fifo)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
             (QStringList{QStringLiteral("fifo"), QStringLiteral("file.txt"), QStringLiteral("hard.txt"),
                          QStringLiteral("soft.txt")})); // no temporary left
}

void SavingTest::anyNameThatFitsCanBeSaved()
{
    QTemporaryDir dir;
    // The longest names a folder takes: 255 bytes, and 249 as in a report.
    for (const int length : {249, 255}) {
        const QString name = QString(length - 4, u'n') + QStringLiteral(".txt");
        const QString path = dir.filePath(name);
        EditView e;
        press(e.view, Qt::Key_N, Qt::ControlModifier);
        press(e.view, Qt::Key_4);
        e.dialogs.saveAnswers.push_back(ViewDialogs::SaveChoice{path, nonagrid::WriteFormat::Line});
        QVERIFY2(e.view.OnSavePuzzleAs(), qPrintable(e.dialogs.messages.value(0).text));
        QCOMPARE(contents(path), "4" + QByteArray(80, '.') + "\n");
    }
    // A failure gives the system's reason.
    EditView e;
    press(e.view, Qt::Key_N, Qt::ControlModifier);
    press(e.view, Qt::Key_4);
    e.dialogs.saveAnswers.push_back(
        ViewDialogs::SaveChoice{dir.filePath(QString(256, u'n')), nonagrid::WriteFormat::Line});
    QVERIFY(!e.view.OnSavePuzzleAs());
    QCOMPARE(e.dialogs.messages.size(), 1);
    QVERIFY2(e.dialogs.messages[0].text.endsWith(QString::fromLocal8Bit(std::strerror(ENAMETOOLONG))),
             qPrintable(e.dialogs.messages[0].text));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left
}

void SavingTest::aSaveFailureOnStandardErrorEscapesTheName()
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("bad\x1b[31m\n\a.txt");
    EditView e;
    press(e.view, Qt::Key_N, Qt::ControlModifier);
    press(e.view, Qt::Key_4);
    e.dialogs.saveAnswers.push_back(
        ViewDialogs::SaveChoice{dir.filePath(QStringLiteral("none/") + name), nonagrid::WriteFormat::Line});
    static QStringList logged;
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
    const bool saved = e.view.OnSavePuzzleAs();
    qInstallMessageHandler(before);
    QVERIFY(!saved);
    QCOMPARE(logged.size(), 1);
    const QString escaped = QString::fromStdString(nonagrid::escapeControls(name.toStdString()));
    QVERIFY(escaped != name);
    QVERIFY2(logged[0].contains(escaped), qPrintable(logged[0]));
    QVERIFY(!logged[0].contains(u'\x1b'));
    QVERIFY(!logged[0].contains(u'\a'));
    // The box, which shows text as text, names it as it is.
    QVERIFY(e.dialogs.messages.value(0).text.contains(name));
}

// The platform's own save dialog: a name typed without an extension gets
// it before the dialog looks for a file to replace.
void SavingTest::theSaveDialogAsksAboutTheNameItCompletes()
{
    QTemporaryDir dir;
    const QString victim = writeFile(dir, QStringLiteral("victim.txt"), "other text\n");
    StandardViewDialogs dialogs;
    QString question;
    bool typed = false;
    // One timer types the name and presses Return; the other, which runs
    // while the first waits for the question, answers No, then cancels.
    QTimer typer;
    QObject::connect(&typer, &QTimer::timeout, [&] {
        auto* fileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* edit = fileDialog ? fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!edit || typed)
            return;
        typed = true;
        edit->setText(QStringLiteral("victim"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            question = box->text();
            box->button(QMessageBox::No)->click();
        } else if (auto* fileDialog = qobject_cast<QFileDialog*>(modal); fileDialog && typed) {
            fileDialog->reject(); // asked or not, the dialog is left
        }
    });
    typer.start(20);
    answerer.start(25);
    const std::optional<ViewDialogs::SaveChoice> choice =
        dialogs.savePuzzleFile({dir.filePath(QStringLiteral("new.txt")), nonagrid::WriteFormat::Line});
    typer.stop();
    answerer.stop();
    QVERIFY2(question.contains(QStringLiteral("victim.txt")), qPrintable(question));
    QVERIFY(!choice);
    QCOMPARE(contents(victim), QByteArray("other text\n"));
}

QTEST_MAIN(SavingTest)
#include "saving_test.moc"
