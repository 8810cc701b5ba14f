#include "resources.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace res {

namespace {

QAction* command(QWidget& owner, const QString& text, int id)
{
    auto* action = new QAction(text, &owner);
    action->setData(id);
    owner.addAction(action);
    return action;
}

// A command whose key the view takes: the menu shows the key, but the
// action does not claim it, so that the key reaches the view as before.
QAction* keyed(QWidget& owner, const QString& text, int id, const QKeySequence& key)
{
    QAction* action = command(owner, text, id);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut); // the menu's own widget only: never fires
    return action;
}

QAction* checkable(QWidget& owner, const QString& text, int id, bool checked)
{
    QAction* action = command(owner, text, id);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

void buildSearchMenu(QMenu& menu)
{
    keyed(menu, kStepBack, ID_STEP_BACK, QKeySequence(Qt::Key_Backspace));
    keyed(menu, kStepForward, ID_STEP_FORWARD, QKeySequence(Qt::Key_Right));
    keyed(menu, kNextSolution, ID_NEXT_SOLUTION, QKeySequence(Qt::Key_N));
    keyed(menu, kToEnd, ID_TO_END, QKeySequence(Qt::Key_End));
    keyed(menu, kGoToStep, ID_GO_TO_STEP, QKeySequence(Qt::CTRL | Qt::Key_G));
    keyed(menu, kRestart, ID_RESTART, QKeySequence(Qt::Key_Home));
    menu.addSeparator();
    keyed(menu, kFaster, ID_FASTER, QKeySequence(Qt::Key_Plus));
    keyed(menu, kSlower, ID_SLOWER, QKeySequence(Qt::Key_Minus));
    keyed(menu, kStartStop, ID_START_STOP, QKeySequence(Qt::Key_S));
    checkable(menu, kPauseAtSolution, ID_PAUSE_AT_SOLUTION, false);
    checkable(menu, kViewAids, ID_VIEW_AIDS, true);
    menu.addSeparator();
    keyed(menu, kNextPuzzle, ID_NEXT_PUZZLE, QKeySequence(Qt::Key_PageDown));
    keyed(menu, kPreviousPuzzle, ID_PREVIOUS_PUZZLE, QKeySequence(Qt::Key_PageUp));
    keyed(menu, kPastePuzzle, ID_PASTE_PUZZLE, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
}

void buildMainMenu(QMenuBar& bar)
{
    QMenu* file = bar.addMenu(kMenuFile);
    QAction* open = command(*file, kMenuOpen, ID_OPEN_PUZZLE);
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    file->addSeparator();
    QAction* exit = command(*file, kMenuExit, ID_APP_EXIT);
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    command(bar, kMenuFont, ID_CHOOSE_FONT);
    command(bar, kMenuOptions, ID_SIM_OPTIONS);
    buildSearchMenu(*bar.addMenu(kMenuSearch));
    command(bar, kMenuAbout, ID_APP_ABOUT);
}

void buildContextMenu(QMenu& menu)
{
    command(menu, kMenuFont, ID_CHOOSE_FONT);
    command(menu, kMenuOptions, ID_SIM_OPTIONS);
    command(menu, kContextOpen, ID_OPEN_PUZZLE);
    menu.addSeparator();
    buildSearchMenu(menu);
}

} // namespace res
