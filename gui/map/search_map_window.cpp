/*
 * Joins the canvas, the counts and the search into one window. A change of the search starts a
 * short timer, and its timeout runs follow, which takes the current puzzle's tree from the cache
 * or has it counted, moves the canvas to the search's step and asks for the next subtree. A count
 * that ends uncancelled runs follow again, so the map fills in node by node until nodesToCount
 * finds nothing more. shownKey names the puzzle and order the window is on, while shown stays null
 * until their tree is there.
 */
#include "search_map_window.h"

#include "childview.h"
#include "command_table.h"
#include "resources.h"
#include "settings_store.h"
#include "step_explanation_text.h"
#include "view_search.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using nonagrid::SearchTree;

namespace {

const char* const kSizeKey = "searchMap/size";

// The commands whose keys the map passes on to the search.
constexpr std::array kSearchCommands{res::ID_STEP_FORWARD, res::ID_STEP_BACK, res::ID_NEXT_SOLUTION, res::ID_TO_END,
                                     res::ID_RESTART,      res::ID_START_STOP, res::ID_FASTER,        res::ID_SLOWER};

} // namespace

// The lambda holds the view by reference, so the view has to outlive this window.
SearchMapWindow::SearchMapWindow(CChildView& view, QWidget* parent, long long steppedSteps)
    : SearchMapWindow(view.search, [&view](long long step) { return view.goToStep(step); }, parent, steppedSteps)
{
}

SearchMapWindow::SearchMapWindow(const ViewSearch& search, std::function<bool(long long)> goToStep, QWidget* parent,
                                 long long steppedSteps)
    : QWidget(parent, Qt::Window), search(search), goToStep(std::move(goToStep)), counts(steppedSteps)
{
    area = new SearchMapCanvas(this);
    explanationLine = new QLabel(this);
    explanationLine->setWordWrap(true);
    explanationLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status = new QLabel(this);
    progress = new QProgressBar(this);
    progress->setRange(0, 100);
    cancel = new QPushButton(this);
    // Sets the cancel button's text, so it can run only once the button exists.
    retranslate();
    connect(cancel, &QPushButton::clicked, this, &SearchMapWindow::cancelCount);
    auto* counting = new QHBoxLayout;
    counting->addWidget(status, 1);
    counting->addWidget(progress);
    counting->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(area, 1);
    layout->addLayout(counting);
    layout->addWidget(explanationLine);
    progress->hide();
    cancel->hide();
    // The keys reach whichever part of the window has the focus first; the
    // search's are taken there, before a button or a label uses them.
    for (QWidget* part : findChildren<QWidget*>())
        part->installEventFilter(this);

    resize(rememberedWindowSize(kSizeKey, QSize(720, 420)));
    connect(&counts, &MapCountScheduler::counted, this, &SearchMapWindow::counted);
    connect(area, &SearchMapCanvas::viewChanged, this, &SearchMapWindow::countNext);
    connect(area, &SearchMapCanvas::pressed, this, [this] { notice.clear(); });
    connect(area, &SearchMapCanvas::stepChosen, this, [this](long long step) { this->goToStep(step); });
    connect(area, &SearchMapCanvas::refused, this, [this](const QString& why) { notice = why; });
    // The canvas emits released last, after a possible refused. follow may write its own status,
    // so the notice is put back after it.
    connect(area, &SearchMapCanvas::released, this, [this] {
        follow();
        if (!notice.isEmpty())
            status->setText(notice);
    });
    // A look at the search a moment after it changed, however many steps
    // came meanwhile.
    followTimer.setSingleShot(true);
    followTimer.setInterval(kFollowInterval);
    connect(&followTimer, &QTimer::timeout, this, &SearchMapWindow::follow);
    // A timer already running is left alone: starting it again at each change would put the look
    // off for as long as the search keeps running.
    connect(&search, &ViewSearch::changed, this, [this] {
        if (!followTimer.isActive())
            followTimer.start();
    });
    follow();
}

SearchMapWindow::~SearchMapWindow() = default;

void SearchMapWindow::retranslate()
{
    setWindowTitle(tr("搜尋地圖"));
    cancel->setText(tr("取消"));
}

void SearchMapWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        notice.clear();
        lastStep = -1; // the line again, in the new language
        follow();
    }
    QWidget::changeEvent(event);
}

void SearchMapWindow::resizeBeside(const QSize& shown, const QSize& chosen)
{
    narrowed = shown;
    this->chosen = chosen;
    resize(shown);
}

void SearchMapWindow::closeEvent(QCloseEvent* event)
{
    remember(kSizeKey, chosenSize());
    cancelCount();
    QWidget::closeEvent(event);
}

int SearchMapWindow::searchCommandForKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The command table knows more keys than the map passes on; a command outside the list becomes
    // 0, which searchKey takes as not handled.
    const int command = res::commandForKey(key, modifiers);
    return std::find(kSearchCommands.begin(), kSearchCommands.end(), command) != kSearchCommands.end() ? command : 0;
}

bool SearchMapWindow::searchKey(const QKeyEvent& key)
{
    const int command = searchCommandForKey(key.key(), key.modifiers());
    if (command == 0 || !onCommand)
        return false;
    onCommand(command);
    return true;
}

void SearchMapWindow::keyPressEvent(QKeyEvent* event)
{
    // The event filter sits on the parts inside, so a key that reaches the window itself is tried
    // here.
    if (searchKey(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool SearchMapWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && searchKey(static_cast<const QKeyEvent&>(*event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

std::shared_ptr<const SearchTree> SearchMapWindow::currentTree() const
{
    // The key is built afresh because the search may have moved to another puzzle before follow
    // has run; the tree held then belongs to the old one, and the answer is null.
    return shown && shownKey == puzzleKey(search.order(), search.puzzleValues(), search.list()) ? shown : nullptr;
}

QString SearchMapWindow::explanation() const { return explanationLine->text(); }

QString SearchMapWindow::statusText() const { return status->text(); }

void SearchMapWindow::showTree(std::shared_ptr<SearchTree> tree)
{
    shown = std::move(tree);
    area->setTree(shown);
}

void SearchMapWindow::takePuzzle()
{
    const nonagrid::CellValues givens = search.puzzleValues();
    const nonagrid::SearchOrder order = search.order();
    const std::string key = puzzleKey(order, givens, search.list());
    // shownKey is set before the tree is there, so further looks during the puzzle's own count end
    // here and do not cancel it.
    if (key == shownKey)
        return;
    cancelCount();
    notice.clear();
    shownKey = key;
    lastStep = -1;
    // With nothing cached this sets a null tree, and the canvas shows its counting text instead of
    // the last puzzle's map.
    showTree(counts.cached(key));
    if (shown)
        return;
    bool busy = false;
    if (!counts.countWhole(order, givens, search.list(), &busy))
        return; // the next look starts the count, once this one has stopped
    status->setText(tr("計算搜尋的大小..."));
    progress->show();
    cancel->show();
    barShare.reset();
    progress->setValue(0);
    if (busy)
        progress->setRange(0, 0); // stepping tells no share: busy
}

void SearchMapWindow::countNext()
{
    // A call during a count is simply dropped, because a count that ends uncancelled comes back
    // here through follow. A hidden window starts no subtree counts.
    if (counts.isCounting() || !shown || !isVisible())
        return;
    const std::vector<int> nodes = nodesToCount(*shown, area->viewport(), area->layout(), search.stepCount());
    if (nodes.empty()) {
        progress->hide();
        cancel->hide();
        if (!notice.isEmpty())
            status->setText(notice);
        else
            status->setText(shown->node(0).estimated ? tr("斜線的寬度是估計值：這些子樹太大，無法在合理時間內數完。")
                                                     : QString());
        return;
    }
    // Only the first node is counted. The list is made anew after each count, since the tree has
    // grown by then and the stretch or the step may have moved.
    counts.countChildren(shown, nodes.front());
    status->setText(tr("計算子樹的步數..."));
    barShare.reset();
    progress->setValue(0);
    progress->show();
    cancel->show();
}

void SearchMapWindow::counted(bool whole, bool cancelled, const std::string& key)
{
    // Takes back the 0 to 0 range of a count that tells no share, so the bar can show values
    // again.
    progress->setRange(0, 100);
    if (cancelled) {
        status->setText(tr("已取消計算。"));
        progress->hide();
        cancel->hide();
        if (whole)
            shownKey.clear(); // counted again when next looked at
        return;
    }
    // A tree finished after the window moved on to another puzzle stays in the cache but is not
    // shown.
    if (whole && key == shownKey)
        showTree(counts.cached(key));
    // No step count equals -1, so follow calls setStep even if the search has not moved. That call
    // repaints the canvas with the new tree or children, which neither setTree nor the count does
    // by itself.
    lastStep = -1;
    follow();
}

void SearchMapWindow::follow()
{
    // Comes first, since it may replace shown, which the rest of the method works on.
    takePuzzle();
    if (counts.isCounting())
        progress->setValue(static_cast<int>(barShare.next(counts.share()) * 100));
    // Until the tree is there only the canvas is refreshed. The explanation and the step wait for
    // counted, which resets lastStep.
    if (!shown) {
        area->update();
        return;
    }
    const long long step = search.stepCount();
    // The text and the canvas are redone only for a new step; countNext runs either way.
    if (step != lastStep) {
        explanationLine->setText(lastStepText(*search.snapshot()));
        area->setStep(step);
        lastStep = step;
    }
    countNext();
}
