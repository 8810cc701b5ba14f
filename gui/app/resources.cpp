#include "resources.h"

#include "command_table.h"
#include "languages.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

namespace res {

namespace {

// A command's item, from its row of the table: its text (or another), its
// key, and its check. The view takes its own keys, so their items show the
// key without claiming it (the menu's own widget only: it never fires);
// the frame's keys (Ctrl+O, Ctrl+Q) are real shortcuts, in the menu bar.
QAction* command(QWidget& owner, int id, bool frameKeys, const QString* text = nullptr)
{
    const CommandRow& row = *findCommand(id);
    auto* action = new QAction(translated(text ? *text : *row.text), &owner);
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
                               0,            ID_NEXT_PUZZLE,       ID_PREVIOUS_PUZZLE,   ID_PASTE_PUZZLE,
                               0,            ID_SEARCH_MAP};

// The languages, each under its own name, the one in use checked.
void buildLanguageMenu(QMenu& menu)
{
    auto* group = new QActionGroup(&menu);
    const std::span<const nonagrid::LanguageRow> all = nonagrid::languages();
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto* action = new QAction(all[i].nativeName, group);
        action->setData(ID_LANGUAGE_FIRST + int(i));
        action->setCheckable(true);
        action->setChecked(&all[i] == &nonagrid::languageInUse());
        menu.addAction(action);
    }
    menu.addSeparator();
    QAction* system = menu.addAction(translated(kMenuSystemLanguage));
    system->setData(ID_LANGUAGE_SYSTEM);
    system->setCheckable(true);
    system->setChecked(!nonagrid::storedLanguage());
}

// After the search menu's items: the orders, one checked at a time, and
// their comparison.
void buildOrderItems(QMenu& menu)
{
    menu.addSeparator();
    QMenu* orders = menu.addMenu(translated(kMenuSearchOrder));
    auto* group = new QActionGroup(orders);
    for (std::size_t k = 0; k < nonagrid::kSearchOrders.size(); ++k)
        group->addAction(command(*orders, ID_ORDER_FIRST + int(k), false));
    command(menu, ID_COMPARE_ORDERS, false);
}

} // namespace

QString translated(const QString& source)
{
    return QCoreApplication::translate("Nonagrid", source.toUtf8().constData());
}

QString orderText(nonagrid::SearchOrder order)
{
    std::size_t index = 0;
    while (index + 1 < nonagrid::kSearchOrders.size() && nonagrid::kSearchOrders[index] != order)
        ++index;
    QString text = translated(*findCommand(ID_ORDER_FIRST + int(index))->text);
    text.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
    return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QString translatedFilters(const QString& sources)
{
    QStringList filters = sources.split(QStringLiteral(";;"));
    for (QString& filter : filters)
        filter = translated(filter);
    return filters.join(QStringLiteral(";;"));
}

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
    QMenu* file = bar.addMenu(translated(kMenuFile));
    for (int id : {ID_OPEN_PUZZLE, ID_NEW_PUZZLE, ID_EDIT_PUZZLE, ID_SAVE_PUZZLE, ID_SAVE_PUZZLE_AS, ID_GENERATE_PUZZLE})
        command(*file, id, true);
    file->addSeparator();
    for (int id : {ID_EXPORT_ANIMATION, ID_EXPORT_PICTURE, ID_COPY_PICTURE})
        command(*file, id, true);
    file->addSeparator();
    command(*file, ID_APP_EXIT, true);
    command(bar, ID_CHOOSE_FONT, true);
    command(bar, ID_SIM_OPTIONS, true);
    QMenu* search = bar.addMenu(translated(kMenuSearch));
    buildSearchMenu(*search);
    buildOrderItems(*search);
    command(bar, ID_APP_ABOUT, true);
    // A bar of its own in the corner, so that the program's menus keep
    // their places and the way back from a language one cannot read is
    // always at the same end.
    auto* corner = new QMenuBar(&bar);
    corner->setObjectName(QStringLiteral("languageBar"));
    buildLanguageMenu(*corner->addMenu(translated(kMenuLanguage)));
    bar.setCornerWidget(corner, Qt::TopRightCorner);
}

void addExitKey(QWidget& window, const std::function<void()>& quit)
{
    auto* exit = new QAction(&window);
    exit->setShortcut(findCommand(ID_APP_EXIT)->shownKey());
    QObject::connect(exit, &QAction::triggered, &window, quit);
    window.addAction(exit);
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
