#include "resources.h"

#include <QAction>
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

} // namespace

void buildMainMenu(QMenuBar& bar)
{
    QMenu* file = bar.addMenu(kMenuFile);
    command(*file, kMenuOpen, ID_OPEN_PUZZLE);
    file->addSeparator();
    command(*file, kMenuExit, ID_APP_EXIT);
    command(bar, kMenuFont, ID_CHOOSE_FONT);
    command(bar, kMenuOptions, ID_SIM_OPTIONS);
    command(bar, kMenuAbout, ID_APP_ABOUT);
}

void buildContextMenu(QMenu& menu)
{
    command(menu, kMenuFont, ID_CHOOSE_FONT);
    command(menu, kMenuOptions, ID_SIM_OPTIONS);
    command(menu, kContextOpen, ID_OPEN_PUZZLE);
}

} // namespace res
