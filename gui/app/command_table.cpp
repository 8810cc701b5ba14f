/*
 * Ties the id of each command to its text, key and flags and to the function that carries it out
 * on the view. commandForKey() turns a key press into an id, findCommand() gives the row for an
 * id, and the function in the row's last field takes the view and that id. The id is passed on so
 * that one function can serve several rows, as searchOrder() does for the four orders. The table
 * is constant, so the pointers and the span given out stay valid while the program runs.
 */
#include "command_table.h"

#include "childview.h"
#include "resources.h"

#include <array>

namespace res {

namespace {

constexpr Qt::KeyboardModifiers kPlain = Qt::NoModifier;
// Stands in key for a command without a shortcut and in alsoKey for one without a second key.
constexpr Qt::Key kNone = Qt::Key_unknown;

// The view's handlers: a member of its own, or a few lines here.
template <auto handler>
void call(CChildView& view, int) { (view.*handler)(); }

// Only the flag changes; unlike toggleAids() it asks for no repaint.
void togglePause(CChildView& view, int) { view.pauseAtSolution = !view.pauseAtSolution; }

void toggleAids(CChildView& view, int)
{
    view.viewAids = !view.viewAids;
    view.update();
}

// OnNextPuzzle() takes a direction, while call<> fits only handlers without arguments, so each
// direction has a function of its own.
void nextPuzzle(CChildView& view, int) { view.OnNextPuzzle(+1); }

void previousPuzzle(CChildView& view, int) { view.OnNextPuzzle(-1); }

// Does nothing while showSearchMap is unset, and leaves edit mode alone then, as && tests it
// first. When leaveEditMode() returns false, the map is not asked for either.
void searchMap(CChildView& view, int)
{
    // The map draws the search of the puzzle shown: edit mode ends first.
    if (view.showSearchMap && view.leaveEditMode())
        view.showSearchMap();
}

// Each order's command is its place among the orders.
void searchOrder(CChildView& view, int id) { view.OnSearchOrder(nonagrid::kSearchOrders[id - ID_ORDER_FIRST]); }

// id, text, key, with, shiftToo, alsoKey, checkable, checkedAtStart, whileJob, frameKey, inEdit, onView
const std::array kCommands{
    CommandRow{ID_OPEN_PUZZLE, &kMenuOpen, Qt::Key_O, Qt::ControlModifier, false, kNone,
               false, false, false, true, true, call<&CChildView::OnOpenPuzzle>},
    CommandRow{ID_APP_EXIT, &kMenuExit, Qt::Key_Q, Qt::ControlModifier, false, kNone,
               false, false, true, true, true, nullptr},
    CommandRow{ID_CHOOSE_FONT, &kMenuFont, kNone, kPlain, false, kNone,
               false, false, false, false, true, call<&CChildView::OnChooseFont>},
    CommandRow{ID_SIM_OPTIONS, &kMenuOptions, kNone, kPlain, false, kNone,
               false, false, false, false, true, call<&CChildView::OnSimOptions>},
    CommandRow{ID_APP_ABOUT, &kMenuAbout, kNone, kPlain, false, kNone, false, false, true, false, true, nullptr},
    CommandRow{ID_STEP_BACK, &kStepBack, Qt::Key_Backspace, kPlain, false, kNone,
               false, false, false, false, false, call<&CChildView::OnStepBack>},
    CommandRow{ID_STEP_FORWARD, &kStepForward, Qt::Key_Right, kPlain, false, kNone,
               false, false, false, false, false, call<&CChildView::OnStepForward>},
    CommandRow{ID_NEXT_SOLUTION, &kNextSolution, Qt::Key_N, kPlain, true, kNone,
               false, false, false, false, false, call<&CChildView::OnNextSolution>},
    CommandRow{ID_TO_END, &kToEnd, Qt::Key_End, kPlain, false, kNone,
               false, false, false, false, false, call<&CChildView::OnToEnd>},
    CommandRow{ID_GO_TO_STEP, &kGoToStep, Qt::Key_G, Qt::ControlModifier, false, kNone,
               false, false, false, false, false, call<&CChildView::OnGoToStep>},
    CommandRow{ID_RESTART, &kRestart, Qt::Key_Home, kPlain, false, kNone,
               false, false, false, false, false, call<&CChildView::OnRestart>},
    CommandRow{ID_FASTER, &kFaster, Qt::Key_Plus, kPlain, true, Qt::Key_Equal,
               false, false, false, false, true, call<&CChildView::OnFaster>},
    CommandRow{ID_SLOWER, &kSlower, Qt::Key_Minus, kPlain, true, kNone,
               false, false, false, false, true, call<&CChildView::OnSlower>},
    CommandRow{ID_START_STOP, &kStartStop, Qt::Key_S, kPlain, true, kNone,
               false, false, false, false, false, call<&CChildView::OnStartStop>},
    CommandRow{ID_PAUSE_AT_SOLUTION, &kPauseAtSolution, kNone, kPlain, false, kNone,
               true, false, false, false, true, togglePause},
    CommandRow{ID_VIEW_AIDS, &kViewAids, kNone, kPlain, false, kNone, true, true, false, false, true, toggleAids},
    CommandRow{ID_NEXT_PUZZLE, &kNextPuzzle, Qt::Key_PageDown, kPlain, false, kNone,
               false, false, false, false, true, nextPuzzle},
    CommandRow{ID_PREVIOUS_PUZZLE, &kPreviousPuzzle, Qt::Key_PageUp, kPlain, false, kNone,
               false, false, false, false, true, previousPuzzle},
    CommandRow{ID_PASTE_PUZZLE, &kPastePuzzle, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, false, kNone,
               false, false, false, false, true, call<&CChildView::OnPastePuzzle>},
    CommandRow{ID_NEW_PUZZLE, &kMenuNew, Qt::Key_N, Qt::ControlModifier, false, kNone,
               false, false, false, false, true, call<&CChildView::OnNewPuzzle>},
    CommandRow{ID_EDIT_PUZZLE, &kMenuEdit, Qt::Key_F2, kPlain, false, kNone,
               false, false, false, false, true, call<&CChildView::OnEditPuzzle>},
    CommandRow{ID_SAVE_PUZZLE, &kMenuSave, Qt::Key_S, Qt::ControlModifier, false, kNone,
               false, false, false, false, true, call<&CChildView::OnSavePuzzle>},
    CommandRow{ID_SAVE_PUZZLE_AS, &kMenuSaveAs, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, false, kNone,
               false, false, false, false, true, call<&CChildView::OnSavePuzzleAs>},
    CommandRow{ID_GENERATE_PUZZLE, &kMenuGenerate, kNone, kPlain, false, kNone,
               false, false, false, false, true, call<&CChildView::OnGeneratePuzzle>},
    CommandRow{ID_EXPORT_ANIMATION, &kMenuExportAnimation, kNone, kPlain, false, kNone,
               false, false, false, false, true, call<&CChildView::OnExportAnimation>},
    CommandRow{ID_EXPORT_PICTURE, &kMenuExportPicture, kNone, kPlain, false, kNone,
               false, false, false, false, true, call<&CChildView::OnExportPicture>},
    // No key: Ctrl+C is the platform's copy, which the board does not take.
    CommandRow{ID_COPY_PICTURE, &kMenuCopyPicture, kNone, kPlain, false, kNone,
               false, false, false, false, true, call<&CChildView::OnCopyPicture>},
    CommandRow{ID_SEARCH_MAP, &kSearchMap, Qt::Key_M, Qt::ControlModifier, false, kNone,
               false, false, true, false, true, searchMap},
    CommandRow{ID_ORDER_ROW, &kOrderRow, kNone, kPlain, false, kNone, true, true, false, false, true, searchOrder},
    CommandRow{ID_ORDER_FC, &kOrderForwardCheck, kNone, kPlain, false, kNone,
               true, false, false, false, true, searchOrder},
    CommandRow{ID_ORDER_MRV, &kOrderFewestCandidates, kNone, kPlain, false, kNone,
               true, false, false, false, true, searchOrder},
    CommandRow{ID_ORDER_PROP, &kOrderPropagate, kNone, kPlain, false, kNone,
               true, false, false, false, true, searchOrder},
    CommandRow{ID_COMPARE_ORDERS, &kCompareOrders, Qt::Key_K, Qt::ControlModifier, false, kNone,
               false, false, false, false, true, call<&CChildView::OnCompareOrders>},
};

} // namespace

// The rows for ID_APP_EXIT and ID_APP_ABOUT have a null handler in the last field, so a caller
// must test it before the call.
std::span<const CommandRow> commandTable() { return kCommands; }

// Goes through the rows in turn; an id without a row gives null, which the caller must test for
// before it reads the row.
const CommandRow* findCommand(int id)
{
    for (const CommandRow& row : kCommands)
        if (row.id == id)
            return &row;
    return nullptr;
}

// Gives the id of the first row that fits both key and modifiers, or 0 for none. The same key may
// stand in several rows: S alone gives ID_START_STOP, Ctrl+S passes that row over and gives
// ID_SAVE_PUZZLE, and Ctrl+Shift+S gives ID_SAVE_PUZZLE_AS.
int commandForKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad bit plays no part in the match, so minus on the keypad gives ID_SLOWER like the
    // one in the main rows.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    // No row asks for Alt or Meta, so a press with either is turned away at once; without this,
    // Alt+S would count as plain S, since only Ctrl and Shift are compared below.
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return 0;
    for (const CommandRow& row : kCommands) {
        // Rows marked frameKey are passed over, so Ctrl+O and Ctrl+Q give 0 here although the
        // table lists them. A row can fit by its key or its alsoKey: Key_Equal gives ID_FASTER
        // just as Key_Plus does.
        if (row.frameKey || (key != row.key && key != row.alsoKey) || row.key == kNone)
            continue;
        const bool ctrlRight = bool(mods & Qt::ControlModifier) == bool(row.with & Qt::ControlModifier);
        // shiftToo lets a row take its key with or without Shift, which plus needs on keyboards
        // that type it with Shift. Otherwise Shift must match too: Ctrl+Shift+N fits neither row
        // for N and gives 0.
        const bool shiftRight =
            row.shiftToo || bool(mods & Qt::ShiftModifier) == bool(row.with & Qt::ShiftModifier);
        if (ctrlRight && shiftRight)
            return row.id; // else another row may take the key with these modifiers (S, Ctrl+S)
    }
    return 0;
}

} // namespace res
