#include "search_map_window.h"

#include "childview.h"
#include "ordered_search.h"
#include "search_order.h"
#include "step_explanation_text.h"
#include "view_search.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>

using nonagrid::SearchTree;

namespace {

const char* const kSizeKey = "searchMap/size";

// The puzzle and order a tree belongs to.
std::string puzzleKey(nonagrid::SearchOrder order, const nonagrid::CellValues& givens,
                      const nonagrid::EmptyList& list)
{
    std::string key(nonagrid::orderName(order));
    key += ':';
    for (int v : givens)
        key += static_cast<char>('0' + v);
    for (int p = 0; p < list.count; ++p)
        key += static_cast<char>(' ' + list.entries[p]);
    return key;
}

} // namespace

// A count on the worker thread: the whole search, or one node's children.
struct SearchMapWindow::CountJob {
    std::shared_ptr<SearchTree> tree;
    int node = -1; // -1: the whole search
    nonagrid::ChildQuery query;
    nonagrid::CellValues givens{};
    nonagrid::EmptyList list;
    std::atomic<bool> cancel{false};
    std::atomic<double> share{0};
    std::vector<nonagrid::ChildFigures> children;
    nonagrid::SubtreeFigures whole;
    // Outside the row order: the tree taken by stepping the order's search,
    // none when the search passed the cap (whole is then measured instead).
    nonagrid::SearchOrder order = nonagrid::SearchOrder::Row;
    std::optional<SearchTree> stepped;
    bool cancelled = false;
};

SearchMapWindow::SearchMapWindow(CChildView& view, QWidget* parent, long long steppedSteps)
    : SearchMapWindow(view.search, [&view](long long step) { return view.goToStep(step); }, parent, steppedSteps)
{
}

SearchMapWindow::SearchMapWindow(const ViewSearch& search, std::function<bool(long long)> goToStep, QWidget* parent,
                                 long long steppedSteps)
    : QWidget(parent, Qt::Window), search(search), goToStep(std::move(goToStep)), steppedSteps(steppedSteps)
{
    area = new QWidget(this);
    area->setMinimumSize(240, 160);
    area->setMouseTracking(true);
    area->installEventFilter(this);
    explanationLine = new QLabel(this);
    explanationLine->setWordWrap(true);
    explanationLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status = new QLabel(this);
    progress = new QProgressBar(this);
    progress->setRange(0, 100);
    cancel = new QPushButton(this);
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

    resize(QSettings().value(kSizeKey, QSize(720, 420)).toSize());
    connect(&watcher, &QFutureWatcher<void>::finished, this, &SearchMapWindow::counted);
    // A look at the search a moment after it changed, however many steps
    // came meanwhile.
    followTimer.setSingleShot(true);
    followTimer.setInterval(kFollowInterval);
    connect(&followTimer, &QTimer::timeout, this, &SearchMapWindow::follow);
    connect(&search, &ViewSearch::changed, this, [this] {
        if (!followTimer.isActive())
            followTimer.start();
    });
    follow();
}

SearchMapWindow::~SearchMapWindow()
{
    if (job)
        job->cancel = true;
    watcher.waitForFinished();
}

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

void SearchMapWindow::closeEvent(QCloseEvent* event)
{
    QSettings().setValue(kSizeKey, size());
    cancelCount();
    QWidget::closeEvent(event);
}

MapLayout SearchMapWindow::layout() const
{
    static const SearchTree none({}, {}, {});
    return mapLayout(area->size(), shown ? *shown : none, view);
}

QString SearchMapWindow::explanation() const { return explanationLine->text(); }

QString SearchMapWindow::statusText() const { return status->text(); }

void SearchMapWindow::cancelCount()
{
    if (job)
        job->cancel = true;
}

void SearchMapWindow::takePuzzle()
{
    const nonagrid::CellValues givens = search.puzzleValues();
    const nonagrid::SearchOrder order = search.order();
    const std::string key = puzzleKey(order, givens, search.list());
    if (key == shownKey)
        return;
    cancelCount();
    notice.clear();
    shownKey = key;
    shown.reset();
    lastStep = -1;
    if (auto it = cache.find(key); it != cache.end()) {
        shown = it->second;
        view = {0, static_cast<double>(std::max(1LL, shown->total() + 1))};
        return;
    }
    if (job)
        return; // the next look starts the count, once this one has stopped
    job = std::make_shared<CountJob>();
    job->givens = givens;
    job->list = search.list();
    job->order = order;
    status->setText(tr("計算搜尋的大小..."));
    progress->show();
    cancel->show();
    progress->setValue(0);
    std::shared_ptr<CountJob> work = job;
    if (order != nonagrid::SearchOrder::Row) {
        // Outside the row order a short search is taken whole at once by
        // stepping it to its end; a longer one is measured like the row
        // order's, its subtrees counted or estimated as they are looked at.
        std::shared_ptr<const nonagrid::OrderedSearch> fresh = nonagrid::makeOrderedSearch(order, givens, search.list());
        progress->setRange(0, 0); // stepping tells no share: busy
        watcher.setFuture(QtConcurrent::run([work, fresh, limit = steppedSteps] {
            work->stepped = SearchTree::byStepping(*fresh, kSteppedDepth, limit, &work->cancel);
            if (!work->stepped && !work->cancel.load())
                work->whole = nonagrid::measureSubtree(work->order, work->givens, work->list,
                                                       nonagrid::countOnAllCores, &work->cancel);
            work->cancelled = work->cancel.load();
        }));
        return;
    }
    watcher.setFuture(QtConcurrent::run([work] {
        work->whole = nonagrid::measureSubtree(work->givens, work->list, nonagrid::countOnAllCores, &work->cancel);
        work->cancelled = work->cancel.load();
    }));
}

void SearchMapWindow::countNext()
{
    if (job || !shown || !isVisible())
        return;
    const std::vector<int> nodes = nodesToCount(*shown, view, layout(), search.stepCount());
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
    job = std::make_shared<CountJob>();
    job->tree = shown;
    job->node = nodes.front();
    job->query = shown->childQuery(job->node);
    status->setText(tr("計算子樹的步數..."));
    progress->setValue(0);
    progress->show();
    cancel->show();
    std::shared_ptr<CountJob> work = job;
    watcher.setFuture(QtConcurrent::run([work] {
        bool cancelled = false;
        work->children = nonagrid::countChildren(
            work->query, nonagrid::countOnAllCores, &work->cancel, [&](double share) { work->share = share; },
            &cancelled);
        work->cancelled = cancelled;
    }));
}

void SearchMapWindow::counted()
{
    const std::shared_ptr<CountJob> done = std::move(job);
    if (!done)
        return;
    progress->setRange(0, 100);
    if (done->cancelled) {
        status->setText(tr("已取消計算。"));
        progress->hide();
        cancel->hide();
        if (done->node < 0)
            shownKey.clear(); // counted again when next looked at
        return;
    }
    if (done->node < 0) {
        const std::string key = puzzleKey(done->order, done->givens, done->list);
        auto tree = done->stepped ? std::make_shared<SearchTree>(std::move(*done->stepped))
                                  : std::make_shared<SearchTree>(done->givens, done->list, done->whole, done->order);
        cache[key] = tree;
        if (key == shownKey) {
            shown = tree;
            view = {0, static_cast<double>(std::max(1LL, tree->total() + 1))};
        }
    } else {
        done->tree->adopt(done->node, done->children);
    }
    lastStep = -1;
    follow();
}

void SearchMapWindow::follow()
{
    takePuzzle();
    if (job)
        progress->setValue(static_cast<int>(job->share * 100));
    if (!shown) {
        area->update();
        return;
    }
    const long long step = search.stepCount();
    if (step != lastStep) {
        explanationLine->setText(lastStepText(*search.snapshot()));
        // The search stays in the stretch shown.
        if (step < view.from || step > view.from + view.span) {
            view.from = static_cast<double>(step) - view.span / 2;
            clampViewport();
        }
        lastStep = step;
        repaintMap();
    }
    countNext();
}

void SearchMapWindow::repaintMap()
{
    ++repaintCount;
    area->update();
}

void SearchMapWindow::clampViewport()
{
    const double total = shown ? static_cast<double>(std::max(1LL, shown->total() + 1)) : 1.0;
    view.span = std::clamp(view.span, std::min(total, 8.0), total);
    view.from = std::clamp(view.from, 0.0, total - view.span);
}

void SearchMapWindow::zoom(double factor, double x)
{
    const double at = view.stepAt(x, std::max(1, area->width()));
    view.span *= factor;
    view.from = at - x / std::max(1, area->width()) * view.span;
    clampViewport();
    repaintMap();
    countNext();
}

bool SearchMapWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != area)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(area);
        if (!shown) {
            painter.drawText(area->rect(), Qt::AlignCenter, tr("計算搜尋的大小..."));
        } else if (shown->total() <= 0) {
            painter.drawText(area->rect(), Qt::AlignCenter, tr("沒有要搜尋的格子。"));
        } else {
            paintSearchMap(painter, *shown, view, layout(), {search.stepCount(), pointerStep});
        }
        return true;
    }
    case QEvent::Resize:
        countNext();
        return false;
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        zoom(wheel->angleDelta().y() > 0 ? 0.8 : 1.25, wheel->position().x());
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!shown || mouse->button() != Qt::LeftButton)
            return true;
        pressed = true;
        dragged = false;
        notice.clear();
        pressedAt = mouse->position().toPoint();
        pressedFrom = view.from;
        onTimeline = layout().timeline.contains(pressedAt);
        if (onTimeline) {
            pointerStep = timelineStep(*shown, layout(), pressedAt.x());
            repaintMap();
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!shown)
            return true;
        const QPoint at = mouse->position().toPoint();
        const MapLayout shape = layout();
        if (pressed && onTimeline) {
            pointerStep = timelineStep(*shown, shape, at.x());
            repaintMap();
        } else if (pressed) {
            if ((at - pressedAt).manhattanLength() > 4)
                dragged = true;
            if (dragged) {
                view.from = pressedFrom - (at.x() - pressedAt.x()) / double(std::max(1, area->width())) * view.span;
                clampViewport();
                repaintMap();
            }
        } else {
            const long long hover = shape.timeline.contains(at) ? timelineStep(*shown, shape, at.x()) : -1;
            const int node = mapNodeAt(*shown, view, shape, at);
            if (node > 0) {
                const nonagrid::TreeNode& n = shown->node(node);
                area->setToolTip(n.estimated ? tr("第 %1 步起，約 %2 步（估計）").arg(n.start).arg(n.width)
                                             : tr("第 %1 步起，%2 步").arg(n.start).arg(n.width));
            } else {
                area->setToolTip(QString());
            }
            if (hover != pointerStep) {
                pointerStep = hover;
                repaintMap();
            }
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!shown || !pressed || mouse->button() != Qt::LeftButton)
            return true;
        pressed = false;
        const QPoint at = mouse->position().toPoint();
        const MapLayout shape = layout();
        if (onTimeline) {
            const long long target = timelineStep(*shown, shape, at.x());
            pointerStep = -1;
            goToStep(target);
        } else if (!dragged) {
            const int node = mapNodeAt(*shown, view, shape, at);
            if (node > 0) {
                if (shown->exactAt(shown->node(node).start))
                    goToStep(shown->node(node).start);
                else
                    notice = tr("這個子樹的第一步是估計值，無法跳過去。");
            }
        } else {
            countNext();
        }
        follow();
        if (!notice.isEmpty())
            status->setText(notice);
        return true;
    }
    case QEvent::Leave:
        if (!pressed && pointerStep >= 0) {
            pointerStep = -1;
            repaintMap();
        }
        return false;
    default:
        return false;
    }
}
