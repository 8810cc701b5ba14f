#include "resources.h"

#include "command_table.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace res {

namespace {

// A command's item, from its row of the table: its text (or another), its
// key, and its check. The view takes its own keys, so their items show the
// key without claiming it (the menu's own widget only: it never fires);
// the frame's keys (Ctrl+O, Ctrl+Q) are real shortcuts, in the menu bar.
QAction* command(QWidget& owner, int id, bool frameKeys, const QString* text = nullptr)
{
    const CommandRow& row = *findCommand(id);
    auto* action = new QAction(text ? *text : *row.text, &owner);
    action->setData(id);
    if (!row.shownKey().isEmpty() && (frameKeys || !row.frameKey)) {
        action->setShortcut(row.shownKey());
        if (!row.frameKey)
            action->setShortcutContext(Qt::WidgetShortcut);
    }
    if (row.checkable) {
        action->setCheckable(true);
        action->setChecked(row.checkedAtStart);
    }
    owner.addAction(action);
    return action;
}

// The search menu, in order; 0 is a separator.
constexpr int kSearchMenu[] = {ID_STEP_BACK, ID_STEP_FORWARD,      ID_NEXT_SOLUTION, ID_TO_END,
                               ID_GO_TO_STEP, ID_RESTART,          0,                ID_FASTER,
                               ID_SLOWER,    ID_START_STOP,        ID_PAUSE_AT_SOLUTION, ID_VIEW_AIDS,
                               0,            ID_NEXT_PUZZLE,       ID_PREVIOUS_PUZZLE,   ID_PASTE_PUZZLE};

} // namespace

void buildSearchMenu(QMenu& menu)
{
    for (int id : kSearchMenu) {
        if (id == 0)
            menu.addSeparator();
        else
            command(menu, id, false);
    }
}

void buildMainMenu(QMenuBar& bar)
{
    QMenu* file = bar.addMenu(kMenuFile);
    for (int id : {ID_OPEN_PUZZLE, ID_NEW_PUZZLE, ID_EDIT_PUZZLE, ID_SAVE_PUZZLE, ID_SAVE_PUZZLE_AS, ID_GENERATE_PUZZLE})
        command(*file, id, true);
    file->addSeparator();
    command(*file, ID_APP_EXIT, true);
    command(bar, ID_CHOOSE_FONT, true);
    command(bar, ID_SIM_OPTIONS, true);
    buildSearchMenu(*bar.addMenu(kMenuSearch));
    command(bar, ID_APP_ABOUT, true);
}

void buildContextMenu(QMenu& menu)
{
    command(menu, ID_CHOOSE_FONT, false);
    command(menu, ID_SIM_OPTIONS, false);
    command(menu, ID_OPEN_PUZZLE, false, &kContextOpen);
    menu.addSeparator();
    buildSearchMenu(menu);
}

} // namespace res
