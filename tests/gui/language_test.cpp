// The desktop program's languages: which one it picks, the menus' mnemonics
// in each, and that in English no text of ours is left in Chinese anywhere
// the program can show one.

#include "generatedlg.h"
#include "gui_fixtures.h"
#include "languages.h"
#include "mainfrm.h"
#include "nonagrid.h"
#include "order_compare_dialog.h"
#include "resources.h"
#include "search_map_window.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace {

const nonagrid::LanguageRow& language(const char* code) { return *nonagrid::findLanguage(QString::fromLatin1(code)); }

int languageCommand(const char* code)
{
    return res::ID_LANGUAGE_FIRST + int(nonagrid::findLanguage(QString::fromLatin1(code)) - nonagrid::languages().data());
}

// Every text a window shows: its caption, its labels, buttons, boxes and
// the items of its combo boxes.
QStringList windowTexts(QWidget& window)
{
    QStringList texts{window.windowTitle()};
    for (QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts << button->text() << button->toolTip();
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        texts << box->placeholderText();
    for (QComboBox* box : window.findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
    return texts;
}

// The items of a menu and of its submenus, each with the menu it is in.
void menuTexts(const QList<QAction*>& actions, QStringList& texts)
{
    for (QAction* action : actions) {
        texts << action->text();
        if (action->menu())
            menuTexts(action->menu()->actions(), texts);
    }
}

// The bar's titles, its corner's with them, as the bar shows them in one row.
QList<QAction*> barActions(CMainFrame& frame)
{
    QMenuBar* bar = frame.menuBar();
    QList<QAction*> top = bar->actions();
    if (auto* corner = qobject_cast<QMenuBar*>(bar->cornerWidget(Qt::TopRightCorner)))
        top += corner->actions();
    return top;
}

// A text in Chinese: any CJK ideograph or full-width punctuation.
bool hasCjk(const QString& text)
{
    static const QRegularExpression cjk(QStringLiteral("[\\x{3000}-\\x{303F}\\x{3400}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    return text.contains(cjk);
}

// The languages' own names, which stay as they are in every language.
bool isLanguageName(const QString& text)
{
    for (const nonagrid::LanguageRow& row : nonagrid::languages())
        if (text == row.nativeName)
            return true;
    return false;
}

// Closes the next modal window once it is up, after handing its texts over.
void answerNextModal(QStringList& texts, QStringList& captions)
{
    QTimer::singleShot(50, [&texts, &captions] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            answerNextModal(texts, captions);
            return;
        }
        texts += windowTexts(*modal);
        captions << modal->windowTitle();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void languageFromTheSystem_data();
    void languageFromTheSystem();
    void theChoiceIsRemembered();
    void mnemonicsDoNotClash_data();
    void mnemonicsDoNotClash();
    void choosingALanguageAppliesAtOnce();
    void noChineseLeftInEnglish();
    void platformDialogsFollowTheLanguage();
};

void LanguageTest::initTestCase()
{
    // Settings of the test's own, never the user's.
    QStandardPaths::setTestModeEnabled(true);
}

void LanguageTest::init()
{
    QSettings(QSettings::UserScope, QStringLiteral("Nonagrid"), QStringLiteral("Nonagrid")).clear();
}

void LanguageTest::cleanup() { nonagrid::useLanguage(language("zh_TW")); }

void LanguageTest::languageFromTheSystem_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("code");
    QTest::newRow("C") << QStringList{"C"} << "zh_TW";
    QTest::newRow("none") << QStringList{} << "zh_TW";
    QTest::newRow("en_US") << QStringList{"en-US", "en-Latn-US", "en"} << "en";
    QTest::newRow("en_GB") << QStringList{"en-GB", "en-Latn-GB"} << "en";
    QTest::newRow("zh_TW") << QStringList{"zh-TW", "zh-Hant-TW"} << "zh_TW";
    QTest::newRow("zh_CN") << QStringList{"zh-CN", "zh-Hans-CN", "zh"} << "zh_TW";
    QTest::newRow("de_DE, no translation") << QStringList{"de-DE", "de-Latn-DE", "de"} << "zh_TW";
    QTest::newRow("fr, then en") << QStringList{"fr", "fr-FR", "en", "en-US"} << "en";
    QTest::newRow("de, then zh_TW, then en") << QStringList{"de", "zh-TW", "en"} << "zh_TW";
    QTest::newRow("C, then en") << QStringList{"C", "en"} << "en";
}

void LanguageTest::languageFromTheSystem()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, code);
    QCOMPARE(nonagrid::languageForUiLanguages(uiLanguages).code, code);
}

void LanguageTest::theChoiceIsRemembered()
{
    QVERIFY(!nonagrid::storedLanguage());
    TestFrame t;
    t.frame.OnCmdMsg(languageCommand("en"));
    QCOMPARE(nonagrid::storedLanguage().value_or(QString()), QStringLiteral("en"));
    QCOMPARE(nonagrid::languageInUse().code, QStringLiteral("en"));
    t.frame.OnCmdMsg(languageCommand("zh_TW"));
    QCOMPARE(nonagrid::storedLanguage().value_or(QString()), QStringLiteral("zh_TW"));
    QVERIFY(!t.frame.isChecked(res::ID_LANGUAGE_SYSTEM));
    // The system's language forgets the choice and speaks the system's.
    t.frame.OnCmdMsg(languageCommand("en"));
    t.frame.OnCmdMsg(res::ID_LANGUAGE_SYSTEM);
    QVERIFY(!nonagrid::storedLanguage());
    QCOMPARE(&nonagrid::languageInUse(), &nonagrid::languageForUiLanguages(QLocale::system().uiLanguages()));
    QVERIFY(t.frame.isChecked(res::ID_LANGUAGE_SYSTEM));
    // The Language menu offers it, last.
    QMenu* menu = nullptr;
    for (QMenu* each : t.frame.menuWidget()->findChildren<QMenu*>())
        if (!each->actions().isEmpty() && each->actions().constLast()->data().toInt() == res::ID_LANGUAGE_SYSTEM)
            menu = each;
    QVERIFY(menu);
}

void LanguageTest::mnemonicsDoNotClash_data()
{
    QTest::addColumn<QString>("code");
    for (const nonagrid::LanguageRow& row : nonagrid::languages())
        QTest::newRow(qPrintable(row.code)) << row.code;
}

void LanguageTest::mnemonicsDoNotClash()
{
    QFETCH(QString, code);
    nonagrid::useLanguage(*nonagrid::findLanguage(code));
    TestFrame t;
    // The bar, each of its drop-downs and their submenus, and the context menu.
    const QList<QAction*> top = barActions(t.frame);
    QList<QList<QAction*>> menus{top};
    for (qsizetype m = 0; m < menus.size(); ++m)
        for (QAction* action : menus[m])
            if (action->menu())
                menus << action->menu()->actions();
    QList<QStringList> menuTextLists;
    for (const QList<QAction*>& menu : menus) {
        QStringList texts;
        for (QAction* action : menu)
            if (!action->isSeparator())
                texts << action->text();
        menuTextLists << texts;
    }
    t.frame.childView().OnContextMenu(QPoint(0, 0));
    QStringList contextTexts = t.dialogs.menuItems;
    contextTexts.removeAll(QStringLiteral("-"));
    menuTextLists << contextTexts;
    QVERIFY(menuTextLists.size() >= 6); // bar, File, Search, its search order, Language, context menu

    for (const QStringList& texts : menuTextLists) {
        QHash<QChar, QString> taken;
        for (const QString& text : texts) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(text);
            if (mnemonic.isEmpty()) {
                // The English texts all have one; the Chinese ones have
                // theirs where the menus always had them.
                QVERIFY2(code != QStringLiteral("en"), qPrintable(text + QStringLiteral(": no mnemonic")));
                continue;
            }
            const QChar key = mnemonic.toString().back().toLower();
            QVERIFY2(!taken.contains(key), qPrintable(text + QStringLiteral(" and ") + taken.value(key)));
            taken.insert(key, text);
        }
    }
}

void LanguageTest::choosingALanguageAppliesAtOnce()
{
    TestFrame t;
    t.dialogs.files.push_back(std::nullopt);
    QGuiApplication::clipboard()->setText(QStringLiteral("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79"));
    t.frame.childView().OnPastePuzzle();
    QCOMPARE(t.frame.childView().puzzleName, QStringLiteral("(剪貼簿)"));

    t.frame.OnCmdMsg(languageCommand("en"));
    QStringList texts;
    menuTexts(t.frame.menuBar()->actions(), texts);
    QCOMPARE(texts.mid(0, 14), (QStringList{"&File", "&Open...", "&New Puzzle", "&Edit Puzzle", "&Save", "Save &As...",
                                            "&Generate Puzzle...", "", "Export Ani&mation...", "Export &Picture...",
                                            "&Copy Picture", "", "E&xit", "Fo&nt"}));
    QVERIFY(t.frame.isChecked(languageCommand("en")));
    QVERIFY(!t.frame.isChecked(languageCommand("zh_TW")));
    QCOMPARE(t.frame.childView().puzzleName, QStringLiteral("(clipboard)"));
    CAboutDlg about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About Nonagrid"));

    // And back: exactly the texts of before.
    t.frame.OnCmdMsg(languageCommand("zh_TW"));
    QStringList bar;
    for (QAction* action : t.frame.menuBar()->actions())
        bar << action->text();
    QCOMPARE(bar, (QStringList{"檔案(&F)", "字型", "模擬選項", "搜尋", "關於 Nonagrid(&A)..."}));
    QCOMPARE(t.frame.childView().puzzleName, QStringLiteral("(剪貼簿)"));
    CAboutDlg again;
    QCOMPARE(again.windowTitle(), QStringLiteral("關於 Nonagrid"));
}

void LanguageTest::noChineseLeftInEnglish()
{
    nonagrid::useLanguage(language("en"));
    TestFrame t;
    CChildView& view = t.frame.childView();
    QStringList texts;

    // The menus and the context menu.
    menuTexts(barActions(t.frame), texts);
    view.OnContextMenu(QPoint(0, 0));
    texts += t.dialogs.menuItems;

    // Every dialog of ours, and what each refuses.
    CAboutDlg about;
    texts += windowTexts(about);
    CSimParamDlg options;
    QStringList refusals;
    options.showWarning = [&refusals](const QString& message) { refusals << message; };
    options.show();
    texts += windowTexts(options);
    for (const char* typed : {"x", "10001"}) {
        options.intervalBox()->setText(QString::fromLatin1(typed));
        options.accept();
    }
    CGoToStepDlg goTo;
    goTo.showWarning = [&refusals](const QString& message) { refusals << message; };
    goTo.show();
    texts += windowTexts(goTo);
    goTo.findChild<QLineEdit*>()->setText(QStringLiteral("-1"));
    goTo.accept();
    QCOMPARE(refusals.size(), 3);
    texts += refusals;

    // Every message a load can bring: a file that is not there, one that is
    // no puzzle, one loaded with notes, an empty clipboard.
    QTemporaryDir dir;
    view.openPuzzle(dir.filePath(QStringLiteral("gone.txt")), QStringLiteral("gone.txt"));
    view.openPuzzle(writeFile(dir, QStringLiteral("x.sdk"), "53..7....\n6x.195...\n"), QStringLiteral("x.sdk"));
    view.openPuzzle(writeFile(dir, QStringLiteral("notes.txt"), "3\n0,0,3\n0,1,3\n9,9,1\n"), QStringLiteral("notes.txt"));
    QGuiApplication::clipboard()->clear();
    view.OnPastePuzzle();
    QCOMPARE(t.dialogs.messages.size(), 4);
    for (const ScriptedDialogs::Shown& message : t.dialogs.messages)
        texts << message.text;

    // The progress of a long jump, cancelled once seen.
    loadText(view, "17\n0,0,1\n0,1,2\n0,2,3\n0,3,4\n0,4,5\n0,5,6\n0,6,7\n0,7,8\n0,8,9\n1,0,4\n1,1,5\n1,2,6\n2,0,7\n"
                   "2,1,8\n2,2,9\n3,0,2\n3,1,1\n");
    t.dialogs.onProgress = [&texts](QProgressDialog& progress) {
        texts += windowTexts(progress);
        progress.cancel();
    };
    view.OnCmdMsg(res::ID_TO_END);
    QCOMPARE(t.dialogs.progressShown, 1);

    // The generator's and the comparison's dialogs, the table filled in,
    // and the search map with its status and explanation lines.
    CGenerateDlg generate;
    texts += windowTexts(generate);
    QVERIFY(view.loadPuzzle(dataFile("four-solutions.txt")));
    OrderCompareDialog compare(view.puzzleValues(), view.emptyList);
    QSignalSpy ended(&compare, &OrderCompareDialog::workEnded);
    compare.show();
    QVERIFY(ended.wait(60000));
    texts += windowTexts(compare);
    for (QTableWidget* table : compare.findChildren<QTableWidget*>())
        for (int column = 0; column < table->columnCount(); ++column) {
            texts << table->horizontalHeaderItem(column)->text();
            for (int row = 0; row < table->rowCount(); ++row)
                texts << compare.cellText(row, column);
        }
    view.OnStepForward();
    SearchMapWindow map(view);
    map.show();
    QTRY_VERIFY_WITH_TIMEOUT(map.tree() && !map.isCounting(), 20000);
    texts += windowTexts(map);
    texts << map.statusText() << map.explanation();
    QVERIFY(!map.explanation().isEmpty());

    QVERIFY(texts.size() > 40);
    for (const QString& text : texts)
        QVERIFY2(!hasCjk(text) || isLanguageName(text), qPrintable(text));
    QVERIFY(texts.contains(QStringLiteral("Step interval (ms)")));
    QVERIFY(texts.contains(QStringLiteral("Cannot open the file gone.txt. (No such file or directory)")));
}

void LanguageTest::platformDialogsFollowTheLanguage()
{
    // The real file, font and message dialogs, closed as soon as they are up.
    StandardViewDialogs real;
    for (const char* code : {"en", "zh_TW"}) {
        nonagrid::useLanguage(language(code));
        QStringList texts;
        QStringList captions;
        answerNextModal(texts, captions);
        real.openPuzzleFile();
        answerNextModal(texts, captions);
        QFont font;
        real.chooseFont(font);
        answerNextModal(texts, captions);
        real.showMessage(ViewDialogs::Message::Warning, res::translated(res::kClipboardEmpty));
        QCOMPARE(captions.size(), 3);
        const QString all = texts.join(u'\n');
        if (QLatin1String(code) == QLatin1String("en")) {
            QVERIFY2(!hasCjk(all), qPrintable(all));
            QVERIFY(all.contains(QStringLiteral("Sudoku puzzles (*.txt *.sdk *.grid *.ss)")));
        } else {
            QVERIFY(all.contains(QStringLiteral("Sudoku 題目 (*.txt *.sdk *.grid *.ss)")));
            QVERIFY(all.contains(QStringLiteral("Text File(*.txt)")));
            QVERIFY(all.contains(QStringLiteral("All Files(*)")));
        }
    }
}

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
