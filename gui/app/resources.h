#pragma once

// The desktop program's resource and command numbers and its own texts.

#include <QString>

#include <functional>

#include "search_order.h"
#include "version.h"

class QMenu;
class QMenuBar;
class QWidget;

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
// The language menu: one command a language, in the order of languages(),
// and the system's language, which forgets the choice.
inline constexpr int ID_LANGUAGE_FIRST = 32800;
inline constexpr int ID_LANGUAGE_SYSTEM = 32799;
// The search orders, in the order of nonagrid::kSearchOrders, and their comparison.
inline constexpr int ID_ORDER_FIRST = 32820;
inline constexpr int ID_ORDER_ROW = ID_ORDER_FIRST;
inline constexpr int ID_ORDER_FC = ID_ORDER_FIRST + 1;
inline constexpr int ID_ORDER_MRV = ID_ORDER_FIRST + 2;
inline constexpr int ID_ORDER_PROP = ID_ORDER_FIRST + 3;
inline constexpr int ID_COMPARE_ORDERS = 32824;

// The file menu's editing, saving and generating
inline constexpr int ID_NEW_PUZZLE = 32830;
inline constexpr int ID_EDIT_PUZZLE = 32831;
inline constexpr int ID_SAVE_PUZZLE = 32832;
inline constexpr int ID_SAVE_PUZZLE_AS = 32833;
inline constexpr int ID_GENERATE_PUZZLE = 32834;
// The file menu's pictures of the board
inline constexpr int ID_EXPORT_ANIMATION = 32840;
inline constexpr int ID_EXPORT_PICTURE = 32841;
inline constexpr int ID_COPY_PICTURE = 32842;

// Controls of the options dialog
inline constexpr int IDC_INTERVAL = 1000;
inline constexpr int IDC_MODE_MANUAL = 1002;
inline constexpr int IDC_MODE_AUTO = 1003;
inline constexpr int IDC_BACKGROUND = 1006;

inline const QString kAppName = QStringLiteral("Nonagrid");
inline const QString kAppVersion = QString::fromLatin1(nonagrid::kVersion);
// Kept for what it names; nothing is stored under it (settings_store.h reads
// what an earlier version stored there).
inline const QString kRegistryKey = QStringLiteral("本機 AppWizard 所產生的應用程式");

// The texts below are the program's own, in Traditional Chinese, its source
// language: each is shown through translated(), which gives it in the
// language in use (lupdate finds them by their QT_TRANSLATE_NOOP marks).
// Comments marked //: go to the translator.

// Menus
inline const QString kMenuFile = QT_TRANSLATE_NOOP("Nonagrid", "檔案(&F)");
inline const QString kMenuOpen = QT_TRANSLATE_NOOP("Nonagrid", "開啟舊檔(&O)");
inline const QString kMenuExit = QT_TRANSLATE_NOOP("Nonagrid", "結束(&X)");
//: On the menu bar and in the context menu; opens the font dialog.
inline const QString kMenuFont = QT_TRANSLATE_NOOP("Nonagrid", "字型");
//: On the menu bar and in the context menu; opens the options dialog.
inline const QString kMenuOptions = QT_TRANSLATE_NOOP("Nonagrid", "模擬選項");
inline const QString kMenuAbout = QT_TRANSLATE_NOOP("Nonagrid", "關於 Nonagrid(&A)...");
//: Open in the context menu, which has the search menu's items too.
inline const QString kContextOpen = QT_TRANSLATE_NOOP("Nonagrid", "開啟舊檔");
//: The menu that chooses the language; its items are the languages' own names.
inline const QString kMenuLanguage = QT_TRANSLATE_NOOP("Nonagrid", "語言(&L)");
//: The Language menu's last item: the language the system asks for, with no choice remembered.
inline const QString kMenuSystemLanguage = QT_TRANSLATE_NOOP("Nonagrid", "系統語言(&S)");

// The search menu; its items come after the first three in the context
// menu too, so their mnemonics must differ from theirs.
inline const QString kMenuSearch = QT_TRANSLATE_NOOP("Nonagrid", "搜尋");
inline const QString kStepBack = QT_TRANSLATE_NOOP("Nonagrid", "上一步");
inline const QString kStepForward = QT_TRANSLATE_NOOP("Nonagrid", "下一步");
inline const QString kNextSolution = QT_TRANSLATE_NOOP("Nonagrid", "下一個解");
//: Runs the search to its end.
inline const QString kToEnd = QT_TRANSLATE_NOOP("Nonagrid", "搜尋到底");
inline const QString kGoToStep = QT_TRANSLATE_NOOP("Nonagrid", "跳至步驟...");
//: Back to step 0.
inline const QString kRestart = QT_TRANSLATE_NOOP("Nonagrid", "重新開始");
//: Halves the step interval.
inline const QString kFaster = QT_TRANSLATE_NOOP("Nonagrid", "加快");
//: Doubles the step interval.
inline const QString kSlower = QT_TRANSLATE_NOOP("Nonagrid", "減慢");
//: Starts or stops the step timer.
inline const QString kStartStop = QT_TRANSLATE_NOOP("Nonagrid", "開始 / 停止");
inline const QString kPauseAtSolution = QT_TRANSLATE_NOOP("Nonagrid", "在解答處暫停");
//: Thicker lines between the boxes and an outline on the cell the next step works on.
inline const QString kViewAids = QT_TRANSLATE_NOOP("Nonagrid", "輔助標示");
//: The next puzzle of a collection.
inline const QString kNextPuzzle = QT_TRANSLATE_NOOP("Nonagrid", "下一題");
inline const QString kPreviousPuzzle = QT_TRANSLATE_NOOP("Nonagrid", "上一題");
//: Loads a puzzle copied as text.
inline const QString kPastePuzzle = QT_TRANSLATE_NOOP("Nonagrid", "貼上題目");
//: Opens the search map: the search tree drawn to scale, in a window of its own.
inline const QString kSearchMap = QT_TRANSLATE_NOOP("Nonagrid", "搜尋地圖");

// The search orders
//: The submenu of the four orders the search may take.
inline const QString kMenuSearchOrder = QT_TRANSLATE_NOOP("Nonagrid", "搜尋順序");
//: The plain order: the cells row by row, digits ascending.
inline const QString kOrderRow = QT_TRANSLATE_NOOP("Nonagrid", "依序");
//: Row by row, but a digit must leave every later cell a digit (forward checking).
inline const QString kOrderForwardCheck = QT_TRANSLATE_NOOP("Nonagrid", "依序並前瞻");
//: The cell with the fewest allowed digits first.
inline const QString kOrderFewestCandidates = QT_TRANSLATE_NOOP("Nonagrid", "候選最少優先");
//: The forced digits first (a cell's only digit, a unit's only cell for a digit), then a guess (constraint propagation).
inline const QString kOrderPropagate = QT_TRANSLATE_NOOP("Nonagrid", "約束傳播");
inline const QString kCompareOrders = QT_TRANSLATE_NOOP("Nonagrid", "比較搜尋順序...");
inline const QString kCompareCaption = QT_TRANSLATE_NOOP("Nonagrid", "比較搜尋順序");
inline const QString kCompareOrder = QT_TRANSLATE_NOOP("Nonagrid", "順序");
inline const QString kCompareSteps = QT_TRANSLATE_NOOP("Nonagrid", "到底的步數");
inline const QString kCompareFirstSolution = QT_TRANSLATE_NOOP("Nonagrid", "第一個解的步數");
inline const QString kCompareSolutions = QT_TRANSLATE_NOOP("Nonagrid", "解數");
inline const QString kCompareTime = QT_TRANSLATE_NOOP("Nonagrid", "時間");
//: %1 is a time in seconds.
inline const QString kCompareSeconds = QT_TRANSLATE_NOOP("Nonagrid", "%1 秒");
//: A search still running; %1 is its progress: the steps counted so far, their rate and, where known, the time left.
inline const QString kCompareRunning = QT_TRANSLATE_NOOP("Nonagrid", "搜尋中... %1");
//: Joins the parts of a search's progress: the steps and their rate, then the time left.
inline const QString kCompareProgressParts = QT_TRANSLATE_NOOP("Nonagrid", "%1，%2");
inline const QString kCompareWaiting = QT_TRANSLATE_NOOP("Nonagrid", "等候中");
inline const QString kCompareCancelled = QT_TRANSLATE_NOOP("Nonagrid", "已取消");
//: The first solution's step when there is none.
inline const QString kCompareNone = QT_TRANSLATE_NOOP("Nonagrid", "無");
//: The solutions of a search cut at the step cap: %1 is the number found in the steps up to the cap, a part of
//: the search's own.
inline const QString kComparePartialSolutions = QT_TRANSLATE_NOOP("Nonagrid", "%1+（至上限為止找到）");
//: The chart's axis: steps to the end, on a logarithmic scale.
inline const QString kCompareAxis = QT_TRANSLATE_NOOP("Nonagrid", "到底的步數（對數刻度）");
inline const QString kCompareCancel = QT_TRANSLATE_NOOP("Nonagrid", "取消");
inline const QString kCompareClose = QT_TRANSLATE_NOOP("Nonagrid", "關閉");
//: The steps that leave a digit in a cell.
inline const QString kComparePlacements = QT_TRANSLATE_NOOP("Nonagrid", "放置");
//: The steps that empty a cell and go back.
inline const QString kCompareBacks = QT_TRANSLATE_NOOP("Nonagrid", "退回");
//: The forced digits placed (only in constraint propagation).
inline const QString kCompareForced = QT_TRANSLATE_NOOP("Nonagrid", "強制");
//: The times the search found no digit to go on with.
inline const QString kCompareDeadEnds = QT_TRANSLATE_NOOP("Nonagrid", "死路");
//: The most cells the search had filled at once.
inline const QString kCompareDeepest = QT_TRANSLATE_NOOP("Nonagrid", "最深");
//: The second chart's horizontal axis.
inline const QString kCompareDepthAxis = QT_TRANSLATE_NOOP("Nonagrid", "深度（已填的格數）");
//: The second chart's vertical axis: how many placements left the search at each depth, on a logarithmic scale.
inline const QString kCompareDepthCountAxis = QT_TRANSLATE_NOOP("Nonagrid", "放置數（對數刻度）");
inline const QString kCompareCopyCsv = QT_TRANSLATE_NOOP("Nonagrid", "複製 CSV");
inline const QString kCompareSaveCsv = QT_TRANSLATE_NOOP("Nonagrid", "儲存 CSV...");
//: The caption of the dialog that saves the comparison's table.
inline const QString kCompareSaveCaption = QT_TRANSLATE_NOOP("Nonagrid", "儲存比較的統計");
inline const QString kCsvFilter = QT_TRANSLATE_NOOP("Nonagrid", "CSV 檔 (*.csv)");
//: The name offered for the comparison's table: %1 is the puzzle file's name without its extension.
inline const QString kCompareCsvName = QT_TRANSLATE_NOOP("Nonagrid", "%1-比較.csv");

// Going to a step
inline const QString kGoToStepCaption = QT_TRANSLATE_NOOP("Nonagrid", "跳至步驟");
//: %1 is the search's last step.
inline const QString kGoToStepLabel = QT_TRANSLATE_NOOP("Nonagrid", "步驟 (0 到 %1)：");
//: Before the go-to-step box while the search's last step is not known.
inline const QString kGoToStepFrom = QT_TRANSLATE_NOOP("Nonagrid", "步驟 (0 以上)：");
//: The label of the progress dialog of a long jump.
inline const QString kJumpProgress = QT_TRANSLATE_NOOP("Nonagrid", "搜尋中...");

// A long count's progress
//: %1 is the number of steps counted so far, its thousands grouped.
inline const QString kProgressSteps = QT_TRANSLATE_NOOP("Nonagrid", "%1 步");
//: %1 is the steps so far ("1,234 steps"), %2 the steps counted each second.
inline const QString kProgressStepsAndRate = QT_TRANSLATE_NOOP("Nonagrid", "%1，每秒 %2 步");
//: %1 is a span of time such as "2 min 5 s".
inline const QString kProgressTimeLeft = QT_TRANSLATE_NOOP("Nonagrid", "約剩 %1");
//: A span of time under an hour: %1 minutes and %2 seconds.
inline const QString kSpanMinutes = QT_TRANSLATE_NOOP("Nonagrid", "%1 分 %2 秒");
//: A span of time under a day: %1 hours and %2 minutes.
inline const QString kSpanHours = QT_TRANSLATE_NOOP("Nonagrid", "%1 小時 %2 分");
//: A span of a day or more: %1 days and %2 hours.
inline const QString kSpanDays = QT_TRANSLATE_NOOP("Nonagrid", "%1 天 %2 小時");

// The command line
inline const QString kCommandLineDescription = QT_TRANSLATE_NOOP("Nonagrid", "一步一步觀看數獨的回溯搜尋。");
inline const QString kCommandLineFile = QT_TRANSLATE_NOOP("Nonagrid", "開啟的題目檔（不給時，先詢問題目檔）");
//: The --lang option; the codes en and zh_TW are typed as they are.
inline const QString kCommandLineLanguage =
    QT_TRANSLATE_NOOP("Nonagrid", "這次執行介面的語言：en（英文）或 zh_TW（繁體中文）；要記住的語言在「語言」選單中選");
//: The --order option; row, fc, mrv and prop are typed as they are.
inline const QString kCommandLineOrder = QT_TRANSLATE_NOOP(
    "Nonagrid", "搜尋順序：row（依序）、fc（依序並前瞻）、mrv（候選最少優先）或 prop（約束傳播）");
//: %1 is the value given to --order.
inline const QString kUnknownOrder = QT_TRANSLATE_NOOP("Nonagrid", "沒有「%1」這個搜尋順序（可用的有 row、fc、mrv、prop）");
//: %1 is an option given more than once: lang or order.
inline const QString kOptionTwice = QT_TRANSLATE_NOOP("Nonagrid", "--%1 只能給一次");
//: %1 is the second file named.
inline const QString kOneFileOnly = QT_TRANSLATE_NOOP("Nonagrid", "只能開啟一個題目檔，多了 %1");
//: %1 is the value given to --lang, %2 the codes it takes.
inline const QString kUnknownLanguage = QT_TRANSLATE_NOOP("Nonagrid", "沒有「%1」這個語言（可用的有 %2）");

//: The name line of a puzzle pasted from the clipboard.
inline const QString kClipboardName = QT_TRANSLATE_NOOP("Nonagrid", "(剪貼簿)");
inline const QString kClipboardEmpty = QT_TRANSLATE_NOOP("Nonagrid", "剪貼簿中沒有題目。");

// Moving through a collection
//: The label of the progress dialog while a collection is counted and indexed.
inline const QString kIndexProgress = QT_TRANSLATE_NOOP("Nonagrid", "讀取題目集中...");
//: %1 is one line per puzzle passed over, each with its file, line and reason.
inline const QString kBrokenPassed = QT_TRANSLATE_NOOP("Nonagrid", "略過了無法讀取的題目：\n%1");
//: %1 is one line per puzzle that cannot be read; the puzzle shown stays.
inline const QString kNoReadableLeft = QT_TRANSLATE_NOOP("Nonagrid", "這個方向其餘的題目都無法讀取：\n%1");
//: %1 is how many more puzzles cannot be read, beyond those named.
inline const QString kMoreBroken = QT_TRANSLATE_NOOP("Nonagrid", "另有 %1 題無法讀取");

// About box
inline const QString kAboutCaption = QT_TRANSLATE_NOOP("Nonagrid", "關於 Nonagrid");
inline const QString kAboutText = QT_TRANSLATE_NOOP("Nonagrid", "Nonagrid, 1.0 版");
//: Under the About box's name line: %1 is the whole version, as --version gives it.
inline const QString kAboutVersion = QT_TRANSLATE_NOOP("Nonagrid", "版本 %1");
inline const QString kOk = QT_TRANSLATE_NOOP("Nonagrid", "確定");
inline const QString kCancel = QT_TRANSLATE_NOOP("Nonagrid", "取消");

// Options dialog
inline const QString kSimCaption = QT_TRANSLATE_NOOP("Nonagrid", "模擬參數設定");
inline const QString kModeAuto = QT_TRANSLATE_NOOP("Nonagrid", "自動操作");
inline const QString kModeManual = QT_TRANSLATE_NOOP("Nonagrid", "手動操作");
//: Right of the automatic mode's button.
inline const QString kHintAuto = QT_TRANSLATE_NOOP("Nonagrid", "... 點選滑鼠左鍵 開始/結束");
//: Right of the manual mode's button.
inline const QString kHintManual = QT_TRANSLATE_NOOP("Nonagrid", "... <space>: 下一步");
inline const QString kIntervalLabel = QT_TRANSLATE_NOOP("Nonagrid", "步驟間格 (ms)");
//: Timer steps go on while the window is in the background.
inline const QString kBackground = QT_TRANSLATE_NOOP("Nonagrid", "允許背景執行");
inline const QString kEnterInteger = QT_TRANSLATE_NOOP("Nonagrid", "輸入整數。");
//: %1 and %2 are the bounds.
inline const QString kEnterIntegerBetween = QT_TRANSLATE_NOOP("Nonagrid", "輸入 %1 和 %2 之間的整數。");

// File dialog: the three file types, the first chosen when it opens.
inline const QString kSudokuFilter = QT_TRANSLATE_NOOP("Nonagrid", "Sudoku 題目 (*.txt *.sdk *.grid *.ss)");
inline const QString kTextFilter = QT_TRANSLATE_NOOP("Nonagrid", "Text File(*.txt)");
inline const QString kAllFilter = QT_TRANSLATE_NOOP("Nonagrid", "All Files(*)");
inline const QString kPuzzleFilters = kSudokuFilter + QStringLiteral(";;") + kTextFilter + QStringLiteral(";;") + kAllFilter;

// Loading a puzzle
//: %1 is the file's name.
inline const QString kCannotOpen = QT_TRANSLATE_NOOP("Nonagrid", "無法開啟檔案 %1。");
//: %1 is the file's name, %2 where and why, as "name:line:column: reason".
inline const QString kNotAPuzzle = QT_TRANSLATE_NOOP("Nonagrid", "%1 不是題目檔，題目沒有變更。\n\n%2");
//: %1 is the file's name, %2 lists what was skipped and the clash, one a line.
inline const QString kLoadedWithNotes = QT_TRANSLATE_NOOP("Nonagrid", "已載入 %1，但請注意：\n\n%2");
//: %1 is where and what, as "name:line:column: two 3s in row 1".
inline const QString kClash = QT_TRANSLATE_NOOP("Nonagrid", "%1（題目的數字違反數獨規則）");

// The file menu's editing, saving and generating
//: An empty board, in edit mode.
inline const QString kMenuNew = QT_TRANSLATE_NOOP("Nonagrid", "新題目(&N)");
//: Edit mode on the puzzle shown; again (or Esc) leaves it.
inline const QString kMenuEdit = QT_TRANSLATE_NOOP("Nonagrid", "編輯題目(&E)");
inline const QString kMenuSave = QT_TRANSLATE_NOOP("Nonagrid", "儲存(&S)");
inline const QString kMenuSaveAs = QT_TRANSLATE_NOOP("Nonagrid", "另存新檔(&A)...");
//: Makes a new puzzle whose search takes a chosen number of steps.
inline const QString kMenuGenerate = QT_TRANSLATE_NOOP("Nonagrid", "產生題目(&G)...");

// Pictures of the board
//: A stretch of the search as an animated GIF, one frame a chosen step.
inline const QString kMenuExportAnimation = QT_TRANSLATE_NOOP("Nonagrid", "匯出動畫(&M)...");
//: The board as shown, as a PNG file.
inline const QString kMenuExportPicture = QT_TRANSLATE_NOOP("Nonagrid", "匯出圖片(&P)...");
//: The board as shown, as a picture on the clipboard.
inline const QString kMenuCopyPicture = QT_TRANSLATE_NOOP("Nonagrid", "複製圖片(&C)");
inline const QString kExportCaption = QT_TRANSLATE_NOOP("Nonagrid", "匯出動畫");
//: The step the animation's first frame shows.
inline const QString kExportFrom = QT_TRANSLATE_NOOP("Nonagrid", "從第幾步：");
//: The step the animation's last frame shows.
inline const QString kExportTo = QT_TRANSLATE_NOOP("Nonagrid", "到第幾步：");
inline const QString kExportEvery = QT_TRANSLATE_NOOP("Nonagrid", "每格幾步：");
inline const QString kExportFps = QT_TRANSLATE_NOOP("Nonagrid", "每秒格數：");
//: How long the last frame stays before the animation starts over.
inline const QString kExportPause = QT_TRANSLATE_NOOP("Nonagrid", "最後一格停留：");
inline const QString kExportSize = QT_TRANSLATE_NOOP("Nonagrid", "大小：");
inline const QString kExportAsShown = QT_TRANSLATE_NOOP("Nonagrid", "和畫面一樣");
inline const QString kExportWidth = QT_TRANSLATE_NOOP("Nonagrid", "寬度：");
inline const QString kExportExplain = QT_TRANSLATE_NOOP("Nonagrid", "在棋盤下加上每一步的說明");
//: %1 is the last frame's step, %2 the first's.
inline const QString kExportToBeforeFrom = QT_TRANSLATE_NOOP("Nonagrid", "最後一格的步驟 %1 在第一格的步驟 %2 之前。");
//: %1 is the search's last step.
inline const QString kExportPastEnd = QT_TRANSLATE_NOOP("Nonagrid", "搜尋在第 %1 步就結束了。");
//: The label of the progress dialog while the frames are drawn.
inline const QString kExportProgress = QT_TRANSLATE_NOOP("Nonagrid", "匯出動畫中...");
inline const QString kGifFilter = QT_TRANSLATE_NOOP("Nonagrid", "GIF 動畫 (*.gif)");
inline const QString kPngFilter = QT_TRANSLATE_NOOP("Nonagrid", "PNG 圖片 (*.png)");
//: %1 is the file's name, %2 why it could not be written (from the system).
inline const QString kCannotExport = QT_TRANSLATE_NOOP("Nonagrid", "無法寫入 %1。\n\n%2");
//: On the command line, the value of --export.
inline const QString kCommandLineExport =
    QT_TRANSLATE_NOOP("Nonagrid", "不開視窗，把搜尋的一段寫成 GIF 動畫（.gif），或把一步寫成 PNG 圖片（.png）。");
inline const QString kCommandLineFrom = QT_TRANSLATE_NOOP("Nonagrid", "動畫第一格的步驟（預設 0）。");
inline const QString kCommandLineTo =
    QT_TRANSLATE_NOOP("Nonagrid", "動畫最後一格的步驟（預設第一格之後 100 步，或搜尋結束處，取較近者）。");
inline const QString kCommandLineEvery = QT_TRANSLATE_NOOP("Nonagrid", "每格幾步（預設 1）。");
inline const QString kCommandLineFps = QT_TRANSLATE_NOOP("Nonagrid", "每秒格數，1 到 50（預設 5）。");
inline const QString kCommandLinePause = QT_TRANSLATE_NOOP("Nonagrid", "最後一格多停留的毫秒數（預設 0）。");
inline const QString kCommandLineStep = QT_TRANSLATE_NOOP("Nonagrid", "圖片的步驟（預設 0）。");
inline const QString kCommandLineWidth = QT_TRANSLATE_NOOP("Nonagrid", "圖片的寬度，以像素計（預設和畫面一樣）。");
inline const QString kCommandLineExplain = QT_TRANSLATE_NOOP("Nonagrid", "在棋盤下加上每一步的說明。");
//: %1 is the option, %2 its value as given.
inline const QString kExportNotANumber = QT_TRANSLATE_NOOP("Nonagrid", "--%1 的值必須是不小於 0 的整數：%2");
//: %1 is the option, %2 and %3 the range, %4 the value given.
inline const QString kExportOutOfRange = QT_TRANSLATE_NOOP("Nonagrid", "--%1 必須在 %2 到 %3 之間：%4");
//: %1 is the file named.
inline const QString kExportBadExtension = QT_TRANSLATE_NOOP("Nonagrid", "匯出的檔名必須以 .gif 或 .png 結尾：%1");
inline const QString kExportNeedsPuzzle = QT_TRANSLATE_NOOP("Nonagrid", "--export 需要一個題目檔。");
//: %1 is the option, %2 the kind of file, "GIF" or "PNG".
inline const QString kExportOptionNotFor = QT_TRANSLATE_NOOP("Nonagrid", "--%1 不能用於 %2 檔。");
//: %1 is the option.
inline const QString kExportOnly = QT_TRANSLATE_NOOP("Nonagrid", "--%1 只能和 --export 一起用。");

// Editing a puzzle
//: The name line of a new puzzle.
inline const QString kUntitledName = QT_TRANSLATE_NOOP("Nonagrid", "(未命名)");
//: Follows the name while the puzzle differs from its file.
inline const QString kUnsavedMark = QT_TRANSLATE_NOOP("Nonagrid", " *");
//: %1 is the clash, as "two 3s in row 1" (in English).
inline const QString kEditClash = QT_TRANSLATE_NOOP("Nonagrid", "題目的數字違反數獨規則：%1。\n\n請先修正，再結束編輯。");

// Saving a puzzle: the save dialog's file types, one a format.
inline const QString kLineFilter = QT_TRANSLATE_NOOP("Nonagrid", "81 字元一行 (*.txt)");
inline const QString kGridFilter = QT_TRANSLATE_NOOP("Nonagrid", "格線 (*.sdk *.grid)");
inline const QString kSsFilter = QT_TRANSLATE_NOOP("Nonagrid", "Simple Sudoku (*.ss)");
//: The native format: the count of givens, then one row,column,value line each.
inline const QString kNativeFilter = QT_TRANSLATE_NOOP("Nonagrid", "個數，再每行 列,行,值 (*.txt)");
//: %1 is the file's name, %2 why it could not be written (from the system).
inline const QString kCannotSave = QT_TRANSLATE_NOOP("Nonagrid", "無法儲存 %1，檔案沒有變更。\n\n%2");
//: Why a save refused its target: a folder, a FIFO or a device stands there.
inline const QString kNotARegularFile = QT_TRANSLATE_NOOP("Nonagrid", "那裡的不是一般檔案");
//: %1 is the file's name. Asked before Ctrl+S writes over a file that changed since it was read.
inline const QString kChangedOnDisk = QT_TRANSLATE_NOOP("Nonagrid", "%1 在讀入之後已被其他程式變更。要以這個題目取代它嗎？");
//: %1 is the file's name. Asked before Ctrl+S rewrites a native puzzle whose file holds more than its givens.
inline const QString kCannotKeep = QT_TRANSLATE_NOOP("Nonagrid", "%1 的格式無法保留檔案中題目的排列方式，或讀入時略過的項目。要照樣儲存嗎？");
//: %1 is the file's name, %2 the puzzle's number in it.
inline const QString kPuzzleGone = QT_TRANSLATE_NOOP("Nonagrid", "%1 已經沒有可讀的第 %2 題，請另存新檔。");
//: %1 is a file name the save dialog completed with its extension.
inline const QString kReplaceNamed = QT_TRANSLATE_NOOP("Nonagrid", "%1 已經存在。要取代它嗎？");
//: A button of the questions before a file is written over.
inline const QString kReplace = QT_TRANSLATE_NOOP("Nonagrid", "取代");
//: A button of the questions before a file is written over.
inline const QString kSaveAsButton = QT_TRANSLATE_NOOP("Nonagrid", "另存新檔...");
//: The file name the save dialog offers for a new puzzle, without its extension.
inline const QString kUntitledFile = QT_TRANSLATE_NOOP("Nonagrid", "未命名");
//: The file name the save dialog offers for a generated puzzle, without its extension; %1 is the seed.
inline const QString kGeneratedFile = QT_TRANSLATE_NOOP("Nonagrid", "generated-%1");
//: %1 is the puzzle's name.
inline const QString kAskToSave = QT_TRANSLATE_NOOP("Nonagrid", "%1 已編輯但尚未儲存。要儲存嗎？");
//: A button of the question before an edited puzzle is left.
inline const QString kSave = QT_TRANSLATE_NOOP("Nonagrid", "儲存");
//: A button of the question before an edited puzzle is left.
inline const QString kDontSave = QT_TRANSLATE_NOOP("Nonagrid", "不儲存");

// Generating a puzzle
inline const QString kGenerateCaption = QT_TRANSLATE_NOOP("Nonagrid", "產生題目");
inline const QString kLengthLabel = QT_TRANSLATE_NOOP("Nonagrid", "要觀看的搜尋長度：");
//: Steps of the search to its end, in the order chosen.
inline const QString kLengthShort = QT_TRANSLATE_NOOP("Nonagrid", "短（最多 2,000 步）");
inline const QString kLengthMedium = QT_TRANSLATE_NOOP("Nonagrid", "中（2,000 到 100,000 步）");
inline const QString kLengthLong = QT_TRANSLATE_NOOP("Nonagrid", "長（100,000 到 10,000,000 步）");
inline const QString kLengthVeryLong = QT_TRANSLATE_NOOP("Nonagrid", "很長（超過 10,000,000 步）");
//: Under the generator's boxes; %1 is the order's name.
inline const QString kLengthsInOrder = QT_TRANSLATE_NOOP("Nonagrid", "長度是以「%1」順序搜尋到底的步數。");
//: Under the generator's boxes when some lengths are not offered; %1 is the order's name, %2 the steps
//: that end the longest length offered, as 100,000.
inline const QString kLengthsLeftOut = QT_TRANSLATE_NOOP("Nonagrid", "「%1」順序的搜尋幾乎不會超過 %2 步，所以不提供更長的長度。");
//: The random generator's seed; the same seed gives the same puzzle.
inline const QString kSeedLabel = QT_TRANSLATE_NOOP("Nonagrid", "種子：");
//: The label of the progress dialog while a puzzle is generated.
inline const QString kGenerateProgress = QT_TRANSLATE_NOOP("Nonagrid", "產生題目中...");
//: The name line of a generated puzzle; %1 is the seed.
inline const QString kGeneratedName = QT_TRANSLATE_NOOP("Nonagrid", "(產生 %1)");
//: %1 is the seed.
inline const QString kGenerateFailed = QT_TRANSLATE_NOOP("Nonagrid", "找不到這個長度的題目（種子 %1），題目沒有變更。");

// A source text above in the language in use.
QString translated(const QString& source);
// Each of ";;"-separated file types in the language in use.
QString translatedFilters(const QString& sources);
// An order's name in the language in use, as its menu item has it but
// without the mnemonic, for the name line and the comparison.
QString orderText(nonagrid::SearchOrder order);

// Fills the main menu (menu 128): each action carries its command number.
// The language menu stands apart at the bar's right end.
void buildMainMenu(QMenuBar& bar);
// Fills the context menu (the first popup of menu 311), the search menu's
// items after a separator.
void buildContextMenu(QMenu& menu);
// The search menu's items, in order.
void buildSearchMenu(QMenu& menu);
// Ctrl+Q in a window of the program's own beside the frame (the search map,
// the comparison, a job's progress): quit runs, the frame's way out with its
// questions, as from the frame itself.
void addExitKey(QWidget& window, const std::function<void()>& quit);

} // namespace res
