#pragma once

// Helpers shared by the desktop program's tests.

#include "childview.h"
#include "mainfrm.h"
#include "puzzle_file.h"
#include "export_dialog.h"
#include "generatedlg.h"
#include "gotostepdlg.h"
#include "simparamdlg.h"

#include <QProgressDialog>

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <sstream>

// Answers the view's dialogs from a script instead of a person.
class ScriptedDialogs : public ViewDialogs {
    // The first of answers, taken off; none when they have run out.
    template <typename Answer>
    static Answer nextAnswer(std::deque<Answer>& answers, Answer none)
    {
        if (answers.empty())
            return none;
        Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

public:
    std::deque<std::optional<ChosenFile>> files;      // answers to the file dialog, in turn
    std::function<void()> onFileDialog;               // runs while the file dialog would be up
    std::function<bool(QFont&)> fontAnswer;           // nothing: cancel
    std::function<int(CSimParamDlg&)> optionsAnswer;  // nothing: cancel
    std::function<void(QMenu&)> menuAnswer;           // nothing: dismiss

    int fileDialogs = 0;
    int fontDialogs = 0;
    int optionsDialogs = 0;
    QFont fontOffered;
    QPoint menuAt;
    QStringList menuItems;

    std::optional<ChosenFile> openPuzzleFile() override
    {
        ++fileDialogs;
        if (onFileDialog)
            onFileDialog();
        if (files.empty() || !files.front()) {
            if (!files.empty())
                files.pop_front();
            return std::nullopt;
        }
        const ChosenFile file = *files.front();
        files.pop_front();
        return file;
    }
    bool chooseFont(QFont& font) override
    {
        ++fontDialogs;
        fontOffered = font;
        return fontAnswer ? fontAnswer(font) : false;
    }
    int runSimOptions(CSimParamDlg& dialog) override
    {
        ++optionsDialogs;
        return optionsAnswer ? optionsAnswer(dialog) : int(QDialog::Rejected);
    }
    struct Shown {
        Message kind;
        QString text;
    };
    QList<Shown> messages; // every message box, in turn

    void showMessage(Message kind, const QString& text) override { messages.append({kind, text}); }

    std::function<int(CGoToStepDlg&)> goToStepAnswer; // nothing: cancel
    int goToStepDialogs = 0;
    int runGoToStep(CGoToStepDlg& dialog) override
    {
        ++goToStepDialogs;
        return goToStepAnswer ? goToStepAnswer(dialog) : int(QDialog::Rejected);
    }
    std::function<void(QProgressDialog&)> onProgress; // nothing: let it run
    int progressShown = 0;
    void showProgress(QProgressDialog& progress) override
    {
        ++progressShown;
        progress.show();
        if (onProgress)
            onProgress(progress);
    }
    std::deque<std::optional<SaveChoice>> saveAnswers; // answers to the save dialog, in turn; none left: cancel
    QStringList saveOffered;                            // the file name each save dialog offered
    QList<SaveOffer> offers;                            // each save dialog's offer whole
    std::optional<SaveChoice> savePuzzleFile(const SaveOffer& offer) override
    {
        saveOffered << QFileInfo(offer.path).fileName();
        offers << offer;
        if (saveAnswers.empty())
            return std::nullopt;
        const std::optional<SaveChoice> answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    std::deque<SaveAnswer> askAnswers; // answers to "save it?", in turn; none left: cancel
    QStringList asked;                 // the name each question named
    SaveAnswer askToSave(const QString& name) override
    {
        asked << name;
        return nextAnswer(askAnswers, SaveAnswer::Cancel);
    }
    std::deque<ReplaceAnswer> replaceAnswers; // answers to the questions before a file is written over; none left: cancel
    QStringList replaceAsked;                 // each such question's text
    ReplaceAnswer askBeforeReplacing(const QString& text) override
    {
        replaceAsked << text;
        return nextAnswer(replaceAnswers, ReplaceAnswer::Cancel);
    }
    std::function<void(QDialog&)> onCompare; // nothing: show it
    void showCompare(QDialog& dialog) override
    {
        if (onCompare)
            onCompare(dialog);
        else
            dialog.show();
    }
    std::function<int(CGenerateDlg&)> generateAnswer; // nothing: cancel
    int generateDialogs = 0;
    int runGenerate(CGenerateDlg& dialog) override
    {
        ++generateDialogs;
        return generateAnswer ? generateAnswer(dialog) : int(QDialog::Rejected);
    }
    std::function<int(ExportAnimationDialog&)> exportAnswer; // nothing: cancel
    int runExportAnimation(ExportAnimationDialog& dialog) override
    {
        return exportAnswer ? exportAnswer(dialog) : int(QDialog::Rejected);
    }
    std::deque<std::optional<QString>> exportAnswers; // answers to the export file dialog; none left: cancel
    QStringList exportOffered;                       // the name each was opened on
    std::optional<QString> exportFile(ExportKind, const QString& name) override
    {
        exportOffered << name;
        if (exportAnswers.empty())
            return std::nullopt;
        const std::optional<QString> answer = exportAnswers.front();
        exportAnswers.pop_front();
        return answer;
    }
    void popupMenu(QMenu& menu, const QPoint& globalPos) override
    {
        menuAt = globalPos;
        menuItems.clear();
        for (QAction* action : menu.actions())
            menuItems << (action->isSeparator() ? QStringLiteral("-") : action->text());
        if (menuAnswer)
            menuAnswer(menu);
    }
};

// A frame whose view asks the script, not a person, for its files.
struct TestFrame {
    ScriptedDialogs dialogs;
    CMainFrame frame;
    TestFrame()
    {
        frame.childView().setDialogs(&dialogs);
        frame.LoadFrame();
    }
};

// A frame made as the program makes it, deleted when it closes (alive
// says whether it still stands), its view asking the script.
struct ClosingFrame {
    ScriptedDialogs dialogs;
    CMainFrame* frame = new CMainFrame;
    QPointer<CMainFrame> alive{frame};
    CChildView& view = frame->childView();
    ClosingFrame()
    {
        frame->setAttribute(Qt::WA_DeleteOnClose);
        view.setDialogs(&dialogs);
        frame->LoadFrame();
    }
    ~ClosingFrame() { delete alive.data(); } // a test that failed before the close
    ClosingFrame(const ClosingFrame&) = delete;
    ClosingFrame& operator=(const ClosingFrame&) = delete;
};

// Puts a puzzle text straight into a view, as a successful load does.
inline void loadText(CChildView& view, const std::string& text)
{
    std::ostringstream diagnostics;
    nonagrid::applyPuzzleText(text, view.board, view.emptyList, diagnostics);
    view.search.start(view.searchOrder());
}

// Sets the row order's counters as a search resumed from the board as it
// stands would have them.
inline void setCounters(CChildView& view, long long steps, long long solutions)
{
    std::unique_ptr<nonagrid::OrderedSearch> state = view.search.snapshot();
    static_cast<nonagrid::RowOrderSearch&>(*state).engine().resume(view.board, view.emptyList, 0, steps, solutions);
    view.search.adopt(std::move(state));
}

// The row order's place in the list: the index of the cell the next step
// works on, -1 once the search is exhausted (0 for an empty list).
inline int listPosition(const CChildView& view)
{
    if (view.search.exhausted())
        return -1;
    const int cell = view.search.currentCell();
    for (int p = 0; p < view.emptyList.count; ++p)
        if (view.emptyList.entries[p] == cell)
            return p;
    return 0;
}

// The board's values as one digit a cell, row by row.
inline std::string boardDigits(const nonagrid::Board& board)
{
    std::string s;
    for (int i = 0; i < nonagrid::kCells; ++i)
        s += char('0' + board[i].getValue());
    return s;
}

inline QString dataFile(const char* name) { return QStringLiteral(NONAGRID_DATA_DIR "/") + name; }

inline ViewDialogs::ChosenFile chosen(const char* name) { return {QString::fromUtf8(name), dataFile(name)}; }

// A file of the given content in dir; its path.
inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

// The board a sample file loads as.
inline std::string fileDigits(const char* name)
{
    CChildView view;
    view.loadPuzzle(dataFile(name));
    return boardDigits(view.board);
}

// A view on its own at the size of a shown one, a file opened in it, its
// dialogs answered by a script.
struct EditView {
    ScriptedDialogs dialogs;
    CChildView view;
    explicit EditView(const QString& path = dataFile("four-solutions.txt"))
    {
        view.setDialogs(&dialogs);
        view.setDefaultFont();
        view.resize(704, 764); // a 700 x 760 client inside the 2-pixel edge
        view.OnSize(700, 760);  // the cells' places, as the resize of a shown view gives them
        view.openPuzzle(path, QFileInfo(path).fileName());
    }
};


inline void press(CChildView& view, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(&view, key, modifiers);
}

// Walks edit mode's cursor to cell with the arrow keys.
inline void moveTo(CChildView& view, int cell)
{
    while (view.puzzleEdit()->cursor() % 9 < cell % 9)
        press(view, Qt::Key_Right);
    while (view.puzzleEdit()->cursor() % 9 > cell % 9)
        press(view, Qt::Key_Left);
    while (view.puzzleEdit()->cursor() / 9 < cell / 9)
        press(view, Qt::Key_Down);
    while (view.puzzleEdit()->cursor() / 9 > cell / 9)
        press(view, Qt::Key_Up);
}

// The givens, one digit a cell, 0 for none.
inline std::string givenDigits(const CChildView& view)
{
    std::string s;
    for (int i = 0; i < nonagrid::kCells; ++i)
        s += view.board[i].isGiven() ? char('0' + view.board[i].getValue()) : '0';
    return s;
}

