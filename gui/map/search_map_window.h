#pragma once

// The search map: a window of its own beside the main frame that draws the
// current search's tree to scale (search_map_paint.h), follows the search at
// a bounded rate, goes to a subtree's first step on a click and along the
// timeline on a drag, and says why the last step did what it did. Subtrees
// are counted on a worker thread, on demand, and cached for the puzzle.

#include "search_map_paint.h"
#include "search_tree.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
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
    static constexpr int kSteppedDepth = 16;
    static constexpr long long kSteppedSteps = 10'000'000;

    // steppedSteps: the steps within which a search outside the row order
    // is stepped whole (tests ask for fewer).
    // The map of search, told of its changes; a click or the timeline goes
    // to a step through goToStep.
    SearchMapWindow(const ViewSearch& search, std::function<bool(long long)> goToStep, QWidget* parent = nullptr,
                    long long steppedSteps = kSteppedSteps);
    // The map of view's search, going to a step by the view's jump.
    explicit SearchMapWindow(CChildView& view, QWidget* parent = nullptr, long long steppedSteps = kSteppedSteps);
    ~SearchMapWindow() override;

    // What the map shows now, for tests.
    const nonagrid::SearchTree* tree() const { return shown.get(); }
    const MapViewport& viewport() const { return view; }
    MapLayout layout() const;
    QWidget* canvas() const { return area; }
    QString explanation() const;
    QString statusText() const;
    bool isCounting() const { return job != nullptr; }
    // Stops the count under way; its node stays uncounted.
    void cancelCount();
    // Looks at the search now, as the follow timer does once it changed.
    void follow();
    // The number of repaints asked for so far.
    long long repaints() const { return repaintCount; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct CountJob;
    void retranslate();
    void takePuzzle();
    void countNext();
    void counted();
    void zoom(double factor, double x);
    void clampViewport();
    void repaintMap();

    const ViewSearch& search;
    std::function<bool(long long)> goToStep;
    long long steppedSteps;
    QWidget* area;
    QLabel* explanationLine;
    QLabel* status;
    QProgressBar* progress;
    QPushButton* cancel;
    QTimer followTimer;
    QFutureWatcher<void> watcher;
    std::shared_ptr<CountJob> job;

    std::shared_ptr<nonagrid::SearchTree> shown;
    std::string shownKey;
    std::map<std::string, std::shared_ptr<nonagrid::SearchTree>> cache; // per puzzle and order
    MapViewport view;
    long long lastStep = -1;
    long long pointerStep = -1;
    bool onTimeline = false;
    QPoint pressedAt;
    double pressedFrom = 0;
    bool dragged = false;
    bool pressed = false;
    long long repaintCount = 0;
    // Said on the status line in place of the note on estimates until the
    // next press or puzzle: why a click went nowhere.
    QString notice;
};
