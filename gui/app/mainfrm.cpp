#include "mainfrm.h"

#include "command_table.h"
#include "geometry.h"
#include "languages.h"
#include "nonagrid.h"
#include "resources.h"
#include "search_map_window.h"
#include "settings_store.h"
#include "window_placement.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <optional>

Q_LOGGING_CATEGORY(lcMainFrm, "mainfrm")

CMainFrame::CMainFrame(CNonagridApp* application) : QMainWindow(nullptr), app(application)
{
    setWindowTitle(res::kAppName);
    // Caption, system menu, minimise and close: no sizing border, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The search map is the program's own window beside the frame: the
    // search goes on while the user works in it.
    view.isFrameActive = [this] { return getIsActive() != 0 || (map && map->isActiveWindow()); };
    view.showSearchMap = [this] { OnSearchMap(); };
    view.mappedTree = [this] { return map ? map->currentTree() : nullptr; };
    connect(&view.jumpJob(), &BackgroundJob::ended, this, [this] {
        if (closeAfterJob)
            QTimer::singleShot(0, this, &QWidget::close); // once the job's caller has returned
    });
}

CMainFrame::~CMainFrame() { delete map; }

void CMainFrame::OnSearchMap()
{
    const bool shownBefore = map != nullptr;
    if (!map) {
        map = new SearchMapWindow(view);
        map->onCommand = [this](int command) { OnCmdMsg(command); };
        res::addExitKey(*map, [this] { close(); });
    }
    if (!map->isVisible()) {
        // Beside the frame, with the frame's decorations around it too, and
        // no larger than the screen, whatever size was remembered; narrower
        // where that is what keeps it off the board.
        const QRect frame = frameGeometry();
        const QScreen* screen = this->screen();
        const QRect room = screen ? screen->availableGeometry() : frame;
        const QSize decorations = frame.size() - geometry().size();
        const QSize wanted = map->chosenSize() + decorations;
        const QSize chosen = fittedToScreens(QRect(room.topLeft(), wanted), wanted, {room}).size() - decorations;
        const int narrowest = std::max({SearchMapWindow::kNarrowestBeside, map->minimumSizeHint().width(),
                                         map->minimumWidth()});
        const QRect place = nonagrid::placeBeside(frame, chosen + decorations, room,
                                                  narrowest + decorations.width(),
                                                  shownBefore ? std::optional<QPoint>(map->pos()) : std::nullopt);
        map->resizeBeside(place.size() - decorations, chosen);
        map->move(place.topLeft());
    }
    map->show();
    map->raise();
    map->activateWindow();
    map->follow();
}

QRect CMainFrame::targetGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
    const nonagrid::FrameGeometry g = nonagrid::frameGeometry(size.width(), size.height());
    return QRect(g.x, g.y, g.width, g.height);
}

void CMainFrame::buildMenus()
{
    // A new bar each time: the old one, perhaps the one whose item chose a
    // language, goes once its signals are done.
    auto* bar = new QMenuBar(this);
    res::buildMainMenu(*bar);
    for (QAction* action : bar->findChildren<QAction*>()) {
        if (action->data().isValid())
            connect(action, &QAction::triggered, this, [this, action] { OnCmdMsg(action->data().toInt()); });
    }
    // The checkable items show the settings whenever they are seen.
    for (QMenu* menu : bar->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            for (QAction* action : menu->actions())
                if (action->isCheckable())
                    action->setChecked(isChecked(action->data().toInt()));
        });
    // setMenuBar hands the old bar's corner to the new one: the old corner
    // goes with the old bar instead.
    if (auto* old = qobject_cast<QMenuBar*>(menuWidget()))
        old->setCornerWidget(nullptr, Qt::TopRightCorner);
    setMenuBar(bar);
}

bool CMainFrame::isChecked(int command) const
{
    if (command == res::ID_LANGUAGE_SYSTEM)
        return !nonagrid::storedLanguage();
    if (const nonagrid::LanguageRow* language = languageOfCommand(command))
        return language == &nonagrid::languageInUse();
    return view.isChecked(command);
}

const nonagrid::LanguageRow* CMainFrame::languageOfCommand(int command)
{
    const std::span<const nonagrid::LanguageRow> all = nonagrid::languages();
    const int index = command - res::ID_LANGUAGE_FIRST;
    return index >= 0 && index < int(all.size()) ? &all[index] : nullptr;
}

void CMainFrame::OnLanguage(const nonagrid::LanguageRow& language)
{
    nonagrid::storeLanguage(language.code);
    if (&language != &nonagrid::languageInUse())
        nonagrid::useLanguage(language); // the menus follow on the LanguageChange
}

void CMainFrame::OnSystemLanguage()
{
    nonagrid::forgetLanguage();
    const nonagrid::LanguageRow& system = nonagrid::languageForUiLanguages(QLocale::system().uiLanguages());
    if (&system != &nonagrid::languageInUse())
        nonagrid::useLanguage(system);
}

bool CMainFrame::LoadFrame()
{
    buildMenus();

    // The program starts the view aids as the menu's check starts.
    view.viewAids = res::findCommand(res::ID_VIEW_AIDS)->checkedAtStart;

    setCentralWidget(&view);
    setFocusProxy(&view);
    if (view.OnCreate() == -1) {
        qCWarning(lcMainFrm, "%s", "無法建立檢視視窗");
        return false;
    }
    applyGeometry();
    return true;
}

void CMainFrame::applyGeometry()
{
    // The figure is the outer size; once the window manager has framed the
    // window, its decorations are taken off the client part.
    const QRect target = targetGeometry();
    const QSize decorations = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
    setFixedSize(target.size() - decorations);
    move(target.topLeft());
}

void CMainFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Decorations are known only after the window manager has framed us.
    QTimer::singleShot(50, this, [this] {
        if (frameGeometry().size() != size())
            applyGeometry();
    });
}

bool CMainFrame::OnCmdMsg(int command)
{
    if (view.OnCmdMsg(command))
        return true;
    if (command == res::ID_APP_EXIT) {
        close();
        return true;
    }
    if (const nonagrid::LanguageRow* language = languageOfCommand(command)) {
        OnLanguage(*language);
        return true;
    }
    if (command == res::ID_LANGUAGE_SYSTEM) {
        OnSystemLanguage();
        return true;
    }
    return app && app->OnCmdMsg(command);
}

void CMainFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange)
        isActive = isActiveWindow() ? 1 : 0;
    if (event->type() == QEvent::LanguageChange && menuWidget())
        buildMenus(); // before LoadFrame there are none to rebuild
    QMainWindow::changeEvent(event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A job waits for its worker inside the command that started it; closing
    // there would delete the view under it. Stop the job and close after.
    if (view.isJumping()) {
        closeAfterJob = true;
        view.cancelJump();
        event->ignore();
        return;
    }
    closeAfterJob = false;
    if (!view.mayLeavePuzzle()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CMainFrame::focusInEvent(QFocusEvent* event)
{
    QMainWindow::focusInEvent(event);
    view.setFocus(Qt::OtherFocusReason);
}
