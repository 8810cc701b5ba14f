#pragma once

// Every command of the desktop program, once: the menus, the context menu,
// the view's keys, the checked states and what may run during a job all
// read this table.

#include <QKeySequence>
#include <QString>

#include <span>

class CChildView;

namespace res {

// What the board view does for a command (id is the command's own); the
// frame's commands have none.
using ViewHandler = void (*)(CChildView& view, int id);

struct CommandRow {
    int id;
    const QString* text;      // the menu text
    Qt::Key key;              // the key the view takes; Qt::Key_unknown for none
    Qt::KeyboardModifiers with; // Ctrl and Shift as the key must come with them
    bool shiftToo;            // Shift may come on top (N, +, -, S)
    Qt::Key alsoKey;          // a second key for the same command, not shown
    bool checkable;
    bool checkedAtStart;      // for a checkable command
    bool whileJob;            // may run while a jump runs; the rest wait
    bool frameKey;            // the frame's own shortcut (Ctrl+O, Ctrl+Q), not the view's
    bool inEdit;              // may run in edit mode, where the search stands at step 0
    ViewHandler onView;       // the view's handler; nullptr for the frame's commands

    // The key as the menu shows it; empty for none.
    QKeySequence shownKey() const
    {
        return key == Qt::Key_unknown ? QKeySequence() : QKeySequence(QKeyCombination(with, key));
    }
};

std::span<const CommandRow> commandTable();
// The row of a command, or nullptr for a number no command has.
const CommandRow* findCommand(int id);
// The view's command for a key press, or 0: the keys are taken only without
// Alt or Meta, and with Ctrl and Shift as their row says, so the platform's
// edit keys (Ctrl+V, Alt+Backspace, ...) keep doing nothing. The keypad
// counts as the main keys.
int commandForKey(int key, Qt::KeyboardModifiers modifiers);

} // namespace res
