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
inline constexpr int ID_SEARCH_MAP = 32794;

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
inline const QString kSearchMap = QStringLiteral("搜尋地圖");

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
