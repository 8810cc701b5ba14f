#pragma once

// The search map: a window of its own beside the main frame that draws the
// current search's tree to scale (search_map_canvas.h), follows the search
// as it changes at a bounded rate, goes to a subtree's first step on a
// click and along the timeline on a drag, and says why the last step did
// what it did. Subtrees are counted on a worker thread, on demand, and the
// trees of the last few puzzles kept (map_count_scheduler.h).

#include "map_count_scheduler.h"
#include "progress_text.h"
#include "search_map_canvas.h"
#include "search_map_paint.h"
#include "search_tree.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class CChildView;
class ViewSearch;
class QLabel;
class QProgressBar;
class QPushButton;

class SearchMapWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFollowInterval = 50; // ms from a change of the search to a look at it: the most repaints there are
    // Outside the row order the tree is taken by stepping the search, each
    // choice down to this depth, as long as it ends within this many steps;
    // past them it is counted subtree by subtree as the row order's is.
    static constexpr int kSteppedDepth = MapCountScheduler::kSteppedDepth;
    static constexpr long long kSteppedSteps = 10'000'000;

    // The map of search, told of its changes; a click or the timeline goes
    // to a step through goToStep. steppedSteps: the steps within which a
    // search outside the row order is stepped whole (tests ask for fewer).
    SearchMapWindow(const ViewSearch& search, std::function<bool(long long)> goToStep, QWidget* parent = nullptr,
                    long long steppedSteps = kSteppedSteps);
    // The map of view's search, going to a step by the view's jump.
    explicit SearchMapWindow(CChildView& view, QWidget* parent = nullptr, long long steppedSteps = kSteppedSteps);
    ~SearchMapWindow() override;

    // What the map shows now, for tests.
    const nonagrid::SearchTree* tree() const { return area->tree(); }
    const MapViewport& viewport() const { return area->viewport(); }
    MapLayout layout() const { return area->layout(); }
    QWidget* canvas() const { return area; }
    QString explanation() const;
    QString statusText() const;
    bool isCounting() const { return counts.isCounting(); }
    // Stops the count under way; its node stays uncounted.
    void cancelCount() { counts.cancel(); }
    // Looks at the search now, as the follow timer does once it changed.
    void follow();
    // The tree shown when it is the search's as it stands (its puzzle and
    // order), counted or estimated; nullptr otherwise.
    std::shared_ptr<const nonagrid::SearchTree> currentTree() const;
    // The number of repaints asked for so far.
    long long repaints() const { return area->repaints(); }

    // The narrowest the map is made to stand beside the main frame where
    // the screen leaves no room there for its own width.
    static constexpr int kNarrowestBeside = 360;
    // The size the user gave the map: its size, or, while it keeps the size
    // it was narrowed to beside the frame, the size it had before. The
    // size remembered for the next run.
    QSize chosenSize() const { return size() == narrowed ? chosen : size(); }
    // Sized shown to stand beside the frame, keeping chosen as the size
    // the user gave it.
    void resizeBeside(const QSize& shown, const QSize& chosen);

    // The search's keys (Right, Backspace, N, End, Home, S, + and -) work in
    // the map as on the board: the command of a key pressed anywhere in the
    // window goes to onCommand, the main frame's own handling of it.
    std::function<void(int command)> onCommand;
    // The command a key pressed in the map stands for, or 0 for a key the
    // map keeps.
    static int searchCommandForKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void takePuzzle();
    void countNext();
    void counted(bool whole, bool cancelled, const std::string& key);
    void showTree(std::shared_ptr<nonagrid::SearchTree> tree);
    // Hands a key of the search to onCommand; false for any other key.
    bool searchKey(const QKeyEvent& key);

    const ViewSearch& search;
    std::function<bool(long long)> goToStep;
    MapCountScheduler counts;
    SearchMapCanvas* area;
    QLabel* explanationLine;
    QLabel* status;
    QProgressBar* progress;
    // The count's share as the bar shows it: never back, never full early.
    nonagrid::ShownShare barShare;
    QPushButton* cancel;
    QTimer followTimer;

    std::shared_ptr<nonagrid::SearchTree> shown;
    std::string shownKey;
    long long lastStep = -1;
    // Said on the status line in place of the note on estimates until the
    // next press or puzzle: why a click went nowhere.
    QString notice;
    // The size resizeBeside made the map, and the size the user gave it.
    QSize narrowed;
    QSize chosen;
};
