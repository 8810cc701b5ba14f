#pragma once

// The desktop program's resource and command numbers and its own texts.

#include <QString>

#include "version.h"

class QMenu;
class QMenuBar;

namespace res {

// Resources
inline constexpr int IDD_ABOUT = 100;
inline constexpr int IDR_FRAME = 128;
inline constexpr int IDD_SIM_PARAM = 310;
inline constexpr int IDR_CONTEXT_MENU = 311;

// Commands
inline constexpr int ID_OPEN_PUZZLE = 32771;
inline constexpr int ID_CHOOSE_FONT = 32773;
inline constexpr int ID_SIM_OPTIONS = 32774;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;

// The search menu's commands
inline constexpr int ID_STEP_BACK = 32780;
inline constexpr int ID_STEP_FORWARD = 32781;
inline constexpr int ID_NEXT_SOLUTION = 32782;
inline constexpr int ID_TO_END = 32783;
inline constexpr int ID_GO_TO_STEP = 32784;
inline constexpr int ID_RESTART = 32785;
inline constexpr int ID_FASTER = 32786;
inline constexpr int ID_SLOWER = 32787;
inline constexpr int ID_START_STOP = 32788;
inline constexpr int ID_PAUSE_AT_SOLUTION = 32789;
inline constexpr int ID_VIEW_AIDS = 32790;
inline constexpr int ID_NEXT_PUZZLE = 32791;
inline constexpr int ID_PREVIOUS_PUZZLE = 32792;
inline constexpr int ID_PASTE_PUZZLE = 32793;

// The file menu's editing, saving and generating
inline constexpr int ID_NEW_PUZZLE = 32820;
inline constexpr int ID_EDIT_PUZZLE = 32821;
inline constexpr int ID_SAVE_PUZZLE = 32822;
inline constexpr int ID_SAVE_PUZZLE_AS = 32823;
inline constexpr int ID_GENERATE_PUZZLE = 32824;

// Controls of the options dialog
inline constexpr int IDC_INTERVAL = 1000;
inline constexpr int IDC_MODE_MANUAL = 1002;
inline constexpr int IDC_MODE_AUTO = 1003;
inline constexpr int IDC_BACKGROUND = 1006;

inline const QString kAppName = QStringLiteral("Nonagrid");
inline const QString kAppVersion = QString::fromLatin1(nonagrid::kVersion);
// Kept for what it names; nothing is stored under it.
inline const QString kRegistryKey = QStringLiteral("本機 AppWizard 所產生的應用程式");

// Menus
inline const QString kMenuFile = QStringLiteral("檔案(&F)");
inline const QString kMenuOpen = QStringLiteral("開啟舊檔(&O)");
inline const QString kMenuExit = QStringLiteral("結束(&X)");
inline const QString kMenuFont = QStringLiteral("字型");
inline const QString kMenuOptions = QStringLiteral("模擬選項");
inline const QString kMenuAbout = QStringLiteral("關於 Nonagrid(&A)...");
inline const QString kContextOpen = QStringLiteral("開啟舊檔");
inline const QString kMenuNew = QStringLiteral("新題目(&N)");
inline const QString kMenuEdit = QStringLiteral("編輯題目(&E)");
inline const QString kMenuSave = QStringLiteral("儲存(&S)");
inline const QString kMenuSaveAs = QStringLiteral("另存新檔(&A)...");
inline const QString kMenuGenerate = QStringLiteral("產生題目(&G)...");

// The search menu
inline const QString kMenuSearch = QStringLiteral("搜尋");
inline const QString kStepBack = QStringLiteral("上一步");
inline const QString kStepForward = QStringLiteral("下一步");
inline const QString kNextSolution = QStringLiteral("下一個解");
inline const QString kToEnd = QStringLiteral("搜尋到底");
inline const QString kGoToStep = QStringLiteral("跳至步驟...");
inline const QString kRestart = QStringLiteral("重新開始");
inline const QString kFaster = QStringLiteral("加快");
inline const QString kSlower = QStringLiteral("減慢");
inline const QString kStartStop = QStringLiteral("開始 / 停止");
inline const QString kPauseAtSolution = QStringLiteral("在解答處暫停");
inline const QString kViewAids = QStringLiteral("輔助標示");
inline const QString kNextPuzzle = QStringLiteral("下一題");
inline const QString kPreviousPuzzle = QStringLiteral("上一題");
inline const QString kPastePuzzle = QStringLiteral("貼上題目");

// Going to a step
inline const QString kGoToStepCaption = QStringLiteral("跳至步驟");
inline const QString kGoToStepLabel = QStringLiteral("步驟 (0 到 %1)：");
// A long jump
inline const QString kJumpProgress = QStringLiteral("搜尋中...");
// The command line
inline const QString kCommandLineDescription = QStringLiteral("一步一步觀看數獨的回溯搜尋。");
inline const QString kCommandLineFile = QStringLiteral("開啟的題目檔（不給時，先詢問題目檔）");
// %1 is the second file named.
inline const QString kOneFileOnly = QStringLiteral("只能開啟一個題目檔，多了 %1");
// The name line of a puzzle pasted from the clipboard
inline const QString kClipboardName = QStringLiteral("(剪貼簿)");
inline const QString kClipboardEmpty = QStringLiteral("剪貼簿中沒有題目。");

// Editing a puzzle
inline const QString kUntitledName = QStringLiteral("(未命名)");
// Follows the name while the puzzle differs from its file.
inline const QString kUnsavedMark = QStringLiteral(" *");
// %1 is the clash, as "two 3s in row 1".
inline const QString kEditClash = QStringLiteral("題目的數字違反數獨規則：%1。\n\n請先修正，再結束編輯。");

// Saving a puzzle
inline const QString kLineFilter = QStringLiteral("81 字元一行 (*.txt)");
inline const QString kGridFilter = QStringLiteral("格線 (*.sdk)");
inline const QString kSsFilter = QStringLiteral("Simple Sudoku (*.ss)");
inline const QString kNativeFilter = QStringLiteral("個數，再每行 列,行,值 (*.txt)");
// %1 is the file's name, %2 why it could not be written.
inline const QString kCannotSave = QStringLiteral("無法儲存 %1，檔案沒有變更。\n\n%2");
// %1 is the puzzle's name.
inline const QString kAskToSave = QStringLiteral("%1 已編輯但尚未儲存。要儲存嗎？");
inline const QString kSave = QStringLiteral("儲存");
inline const QString kDontSave = QStringLiteral("不儲存");

// Generating a puzzle
inline const QString kGenerateCaption = QStringLiteral("產生題目");
inline const QString kLengthLabel = QStringLiteral("要觀看的搜尋長度：");
inline const QString kLengthShort = QStringLiteral("短（最多 2,000 步）");
inline const QString kLengthMedium = QStringLiteral("中（2,000 到 100,000 步）");
inline const QString kLengthLong = QStringLiteral("長（100,000 到 10,000,000 步）");
inline const QString kLengthVeryLong = QStringLiteral("很長（超過 10,000,000 步）");
inline const QString kSeedLabel = QStringLiteral("種子：");
inline const QString kGenerateProgress = QStringLiteral("產生題目中...");
// %1 is the seed.
inline const QString kGeneratedName = QStringLiteral("(產生 %1)");
inline const QString kGenerateFailed = QStringLiteral("找不到這個長度的題目（種子 %1），題目沒有變更。");

// About box
inline const QString kAboutCaption = QStringLiteral("關於 Nonagrid");
inline const QString kAboutText = QStringLiteral("Nonagrid, 1.0 版");
inline const QString kOk = QStringLiteral("確定");
inline const QString kCancel = QStringLiteral("取消");

// Options dialog
inline const QString kSimCaption = QStringLiteral("模擬參數設定");
inline const QString kModeAuto = QStringLiteral("自動操作");
inline const QString kModeManual = QStringLiteral("手動操作");
inline const QString kHintAuto = QStringLiteral("... 點選滑鼠左鍵 開始/結束");
inline const QString kHintManual = QStringLiteral("... <space>: 下一步");
inline const QString kIntervalLabel = QStringLiteral("步驟間格 (ms)");
inline const QString kBackground = QStringLiteral("允許背景執行");
inline const QString kEnterInteger = QStringLiteral("輸入整數。");
// %1 and %2 are the bounds.
inline const QString kEnterIntegerBetween = QStringLiteral("輸入 %1 和 %2 之間的整數。");

// File dialog
inline const QString kSudokuFilter = QStringLiteral("Sudoku 題目 (*.txt *.sdk *.ss)");
inline const QString kPuzzleFilters = kSudokuFilter + QStringLiteral(";;Text File(*.txt);;All Files(*)");

// Loading a puzzle; %1 is the file's name.
inline const QString kCannotOpen = QStringLiteral("無法開啟檔案 %1。");
// %2 is where and why, as "name:line:column: reason".
inline const QString kNotAPuzzle = QStringLiteral("%1 不是題目檔，題目沒有變更。\n\n%2");
// %2 lists what was skipped and the clash, one a line.
inline const QString kLoadedWithNotes = QStringLiteral("已載入 %1，但請注意：\n\n%2");
// %1 is where, as "name:line:column: two 3s in row 1".
inline const QString kClash = QStringLiteral("%1（題目的數字違反數獨規則）");

// Fills the main menu (menu 128): each action carries its command number.
void buildMainMenu(QMenuBar& bar);
// Fills the context menu (the first popup of menu 311), the search menu's
// items after a separator.
void buildContextMenu(QMenu& menu);
// The search menu's items, in order.
void buildSearchMenu(QMenu& menu);

} // namespace res
