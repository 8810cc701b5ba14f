#pragma once

#include "board.h"
#include "desktop_board.h"
#include "ordered_search.h"
#include "puzzle_edit.h"
#include "search_count.h"
#include "search_engine.h"

#include "animation_export.h"
#include "background_job.h"
#include "board_picture.h"
#include "collection_index.h"
#include "puzzle_saving.h"
#include "step_timer.h"
#include "view_dialogs.h"
#include "view_search.h"

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QFrame>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The board view: owns the puzzle, the search and the simulation options,
// paints the board, and turns clicks, keys and ticks into search steps.
namespace nonagrid {
struct LoadReport;
class SearchTree;
}

class CChildView : public QFrame, private nonagrid::StepperHost {
    Q_OBJECT

public:
    static constexpr int STEP_TIMER_ID = StepTimer::STEP_TIMER_ID;

    explicit CChildView(QWidget* parent = nullptr);
    ~CChildView() override;

    // The view's state, which the handlers change and the paint reads.
    int stepInterval = 200;  // ms between timer steps
    int manualMode = 0;      // 1: the space key steps
    int runInBackground = 0; // non-zero: timer steps while the frame is inactive
    nonagrid::Board board;
    nonagrid::EmptyList emptyList;
    const int& timerId = stepTimer.timerId; // STEP_TIMER_ID while the step timer runs, else 0
    // The search in the order chosen, shown on board.
    ViewSearch search{board, emptyList, *this};
    QFont fontSpec;
    QString puzzleName;
    bool pauseAtSolution = false; // the timer stops when a solution appears
    bool viewAids = false;        // box lines and the current cell; the program starts them as its menu does
    QString startFile;            // opened at creation in place of the file dialog, when set

    // Where the view's dialogs come from; the standard ones unless replaced.
    void setDialogs(ViewDialogs* dialogs);
    // Whether the main frame is the active window; read by the timer rule.
    std::function<bool()> isFrameActive;

    // Handlers, named after the messages and commands they answer.
    int OnCreate();
    void OnOpenPuzzle();
    void OnChooseFont();
    void OnSimOptions();
    void OnContextMenu(const QPoint& globalPos);
    void OnLButtonDown();
    void OnTimer(int id);
    void OnChar(int character);
    void OnSize(int width, int height);
    // The search menu's commands.
    void OnStepBack();
    void OnStepForward();
    void OnNextSolution();
    void OnToEnd();
    void OnGoToStep();
    void OnRestart();
    void OnFaster();
    void OnSlower();
    void OnStartStop();
    void OnNextPuzzle(int direction);
    void OnPastePuzzle();
    // Starts the search again at step 0 in order, stopped.
    void OnSearchOrder(nonagrid::SearchOrder order);
    // The comparison of the orders over the puzzle shown; one at a time:
    // while it is open, again brings it to the front, or for another
    // puzzle puts that puzzle's in its place.
    void OnCompareOrders();
    // The comparison open now, or nullptr.
    QDialog* comparison() const { return compareDialog; }
    // The file menu's editing, saving and generating (childview_edit.cpp).
    void OnNewPuzzle();
    void OnEditPuzzle();
    bool OnSavePuzzle();
    bool OnSavePuzzleAs();
    void OnGeneratePuzzle();
    // Pictures of the board (childview_export.cpp): a stretch of the search
    // as an animated GIF, the board as shown as a PNG file or on the
    // clipboard.
    void OnExportAnimation();
    void OnExportPicture();
    void OnCopyPicture();
    // True when the command is one of the view's.
    bool OnCmdMsg(int command);
    // Whether a checkable command is checked now.
    bool isChecked(int command) const;

    // Tahoma at 26 points for this display.
    void setDefaultFont();
    // Loads a puzzle file into the board; false, with nothing changed, when
    // it cannot be loaded. Says nothing to the user; diagnostics go to the
    // log.
    bool loadPuzzle(const QString& path);
    // Opens a puzzle file for the user: loads it, names the board after it
    // and starts the search over. Tells the user, in a message box, when the
    // file cannot be opened or is no puzzle (nothing changes then), and
    // when it loaded with entries skipped or givens that break the rule.
    bool openPuzzle(const QString& path, const QString& name, int number = 1);
    // The same for a puzzle text, named name; a collection's puzzles are
    // numbered and paged through as a file's. A collection is counted and
    // indexed once, off the UI thread behind a progress dialog with Cancel
    // (nothing changes on Cancel); a broken puzzle is passed over with a
    // warning.
    bool openPuzzleText(const QByteArray& text, const QString& name, int number = 1);
    // The puzzle of a collection being shown (from 1) and how many it has;
    // 1 and 1 for a file of one puzzle.
    int puzzleNumber() const { return shownNumber; }
    int puzzleCount() const { return shownTotal; }
    // How many times a collection has been counted and indexed: once each
    // time one is opened or pasted, never on Page Down or Page Up.
    int collectionIndexBuilds() const { return indexBuilds; }

    // Edit mode: the givens being typed in, with the cursor and undo.
    bool isEditing() const { return editor.has_value(); }
    const nonagrid::PuzzleEdit* puzzleEdit() const { return editor ? &*editor : nullptr; }
    // Leaves edit mode with the edited givens as the puzzle, its search at
    // step 0. False, with the clash named to the user and the editor still
    // open, when two givens break the rule.
    bool leaveEditMode();
    // Whether the puzzle was edited and its givens now differ from its
    // file's (or, for a puzzle from no file, from those it started with).
    bool isUnsaved() const;
    // Before the puzzle is left: asks whether to save an unsaved one. False
    // when the user cancels, or the save fails.
    bool mayLeavePuzzle();
    // The format the shown puzzle's file was read in; empty for none.
    std::string_view shownFormat() const { return fileFormat; }

    // Runs work on a copy of the view's search, off the UI thread; past
    // about 0.3 s behind a progress dialog with Cancel. The view takes the
    // copy's state when work returns true; nothing changes on Cancel or
    // when work returns false. Work says how far it is in progress; the
    // dialog says the time left where expectedSteps, the steps it is to
    // count, are known.
    bool jump(const ViewSearch::JumpWork& work, long long expectedSteps = -1);
    // A jump to step target, as go to step makes it; false when cancelled
    // or when a jump already runs.
    bool goToStep(long long target);
    // Opens the search map (the frame's window); set by the frame.
    std::function<void()> showSearchMap;
    // The tree of the search shown, as far as the search map has counted
    // or estimated it; nullptr while it has none. Set by the frame.
    std::function<std::shared_ptr<const nonagrid::SearchTree>()> mappedTree;

    // The order the search takes; row unless chosen.
    nonagrid::SearchOrder searchOrder() const { return search.order(); }
    // The cell the next step works on, in any order; -1 for none.
    int currentCell() const { return search.currentCell(); }
    // The puzzle as loaded: the board with every listed cell empty.
    nonagrid::CellValues puzzleValues() const { return search.puzzleValues(); }
    bool isJumping() const { return job.isRunning(); }
    // Asks a running jump to stop; jump then returns false.
    void cancelJump() { job.cancel(); }
    // The interval the step timer was last started with, in ms.
    int stepTimerInterval() const { return stepTimer.startedInterval(); }
    // The job that runs the jumps; its ended() tells when one is over.
    BackgroundJob& jumpJob() { return job; }

    // Paints the client area (origin at its top left) onto any painter.
    // Cells wholly outside exposed (client coordinates), when given, are
    // left out: the platform would clip them away anyway.
    void paintClient(QPainter& painter, const QRegion* exposed = nullptr);
    // What the board's picture is painted from, as the view stands now.
    BoardPicture picture() const;
    // The client area as painted now, its background filled.
    QImage clientImage();
    // An independent copy of the view's search, in its order and at its
    // step, for work on another thread.
    std::unique_ptr<nonagrid::OrderedSearch> searchCopy() const;
    // The view as it stands, for drawing its search's steps elsewhere.
    ExportSource exportSource() const;
    // The client area's size: the widget less its sunken edge.
    QSize clientSize() const { return contentsRect().size(); }
    // The counter line's extent in the current font and counts.
    QRect counterTextRect() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPointer<QDialog> compareDialog;
    nonagrid::CellValues compared{}; // the puzzle compareDialog compares
    QString comparedSource;          // and the file and place it came from

    // The name line: the puzzle's name, and its place in a collection.
    QString nameLine() const;
    QString plainNameLine() const;
    void stopStepTimer() override;
    // Keeps the search's last step once it stands at its end.
    void noteLastStep();
    void invalidateArea(const nonagrid::Rect& area) override;
    void updateClient(const QRect& clientRect);
    void startStepTimer();
    // After a load: the user told why it failed, or the name line, the
    // puzzle's place in its file (path empty for a pasted one) and a new
    // search, with a warning for what the load skipped or found amiss.
    bool loaded(const nonagrid::LoadReport& report, const QString& name, const QString& path, const QByteArray& text,
                int number, int total);
    // Opening a file (path) or a pasted text: indexed off the UI thread,
    // then its first puzzle from number on that can be read shown. Cancelled when the user
    // cancelled the indexing; nothing changes then.
    enum class Opened { Yes, No, Cancelled };
    Opened openCollection(const QString& name, const QString& path, const QByteArray& text, int number);
    // Shows the first readable puzzle of index from number on in direction,
    // telling the user about the broken ones passed over; with none left
    // that way, says so and changes nothing.
    bool showReadable(const std::shared_ptr<const nonagrid::CollectionIndex>& index,
                      const nonagrid::CollectionIndex::Reopen& reopen, const QString& name, const QString& path,
                      const QByteArray& text, int number, int direction);
    // One step of the search in its order, as the timer, the space key and
    // the step command take it.
    void stepOnce();
    // The search back at step 0 in its order.
    void restartSearch();
    // jump() with work that takes a search of either kind.
    template <typename Work>
    bool jumpInOrder(const Work& work, long long expectedSteps = -1);
    // Edit mode's keys and click (childview_edit.cpp); the key says whether
    // it was edit mode's. Its marks: the clashing givens and the cursor.
    bool editKey(const QKeyEvent& event);
    void editClick(const QPoint& clientPos);
    void paintEdit(QPainter& painter);
    // Shows givens alone on the board, every other cell empty.
    void showGivens(const nonagrid::CellValues& givens);
    // Makes givens the puzzle, its search at step 0.
    void takeGivens(const nonagrid::CellValues& givens);
    // A puzzle from no file (new or generated), named name; the save
    // dialog offers fileName with its format's extension.
    void showUnfiled(const nonagrid::CellValues& givens, const QString& name, const QString& fileName);
    // The name line: the name, then the unsaved mark while it applies.
    void updateName();
    bool saveTo(const QString& path, nonagrid::WriteFormat format);
    // Ctrl+S into the puzzle's own file: that puzzle written anew in the
    // file's format, everything else the file holds as it was.
    bool saveInPlace();
    // Writes bytes whole to path; false, with the user told why, when it
    // could not.
    bool writeSaved(const QString& path, const QByteArray& bytes);
    // Tells the user, and standard error, that name could not be saved.
    void saveFailed(const QString& name, const QString& reason);
    // Where the save dialog opens and the format it offers.
    ViewDialogs::SaveOffer saveOffer() const;
    QRect currentCellRect() const;

    StandardViewDialogs standardDialogs;
    ViewDialogs* dialogs = &standardDialogs;
    StepTimer stepTimer;
    QRect paintedCounters; // where the last paint put the counter line
    QRect paintedCurrent;  // where the last paint outlined the current cell
    BackgroundJob job{this};
    // The file of the puzzle shown, for moving through a collection.
    QString shownPath;  // empty for a pasted puzzle
    QByteArray shownText; // the pasted text, for a pasted puzzle
    QString shownFile;
    int shownNumber = 1;
    int shownTotal = 1;
    std::shared_ptr<const nonagrid::CollectionIndex> shownIndex; // of the puzzle's file or text
    nonagrid::CollectionIndex::Reopen shownReopen;               // that text again, near a puzzle
    int indexBuilds = 0;
    std::optional<FileStamp> shownStamp;  // the shown puzzle's file as it was read or last saved
    QString unfiledName; // the file name offered for a puzzle from no file, without extension
    QString shownName;               // the name line without the unsaved mark
    std::string fileFormat;          // of the shown puzzle's file
    nonagrid::CellValues fileGivens{}; // the givens as in its file
    bool edited = false;               // edit mode was entered since the puzzle was opened or saved
    std::optional<nonagrid::PuzzleEdit> editor;
    nonagrid::CellValues editStart{}; // the givens as edit mode was entered: the search's puzzle meanwhile
    int editCursor = 0;               // where the editor's cursor was left
    long long lastStep = -1;          // the search's last step, once it has been to its end; -1 until then
};
