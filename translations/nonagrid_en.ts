<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_TW">
<context>
    <name>Nonagrid</name>
    <message>
        <source>檔案(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>開啟舊檔(&amp;O)</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>結束(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>字型</source>
        <extracomment>On the menu bar and in the context menu; opens the font dialog.</extracomment>
        <translation>Fo&amp;nt</translation>
    </message>
    <message>
        <source>模擬選項</source>
        <extracomment>On the menu bar and in the context menu; opens the options dialog.</extracomment>
        <translation>Si&amp;mulation options</translation>
    </message>
    <message>
        <source>關於 Nonagrid(&amp;A)...</source>
        <translation>&amp;About Nonagrid...</translation>
    </message>
    <message>
        <source>開啟舊檔</source>
        <extracomment>Open in the context menu, which has the search menu&apos;s items too.</extracomment>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>語言(&amp;L)</source>
        <extracomment>The menu that chooses the language; its items are the languages&apos; own names.</extracomment>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>搜尋</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Step &amp;back</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Step &amp;forward</translation>
    </message>
    <message>
        <source>下一個解</source>
        <translation>Next &amp;solution</translation>
    </message>
    <message>
        <source>搜尋到底</source>
        <extracomment>Runs the search to its end.</extracomment>
        <translation>To the &amp;end</translation>
    </message>
    <message>
        <source>跳至步驟...</source>
        <translation>&amp;Go to step...</translation>
    </message>
    <message>
        <source>重新開始</source>
        <extracomment>Back to step 0.</extracomment>
        <translation>&amp;Restart</translation>
    </message>
    <message>
        <source>加快</source>
        <extracomment>Halves the step interval.</extracomment>
        <translation>F&amp;aster</translation>
    </message>
    <message>
        <source>減慢</source>
        <extracomment>Doubles the step interval.</extracomment>
        <translation>S&amp;lower</translation>
    </message>
    <message>
        <source>開始 / 停止</source>
        <extracomment>Starts or stops the step timer.</extracomment>
        <translation>S&amp;tart / Stop</translation>
    </message>
    <message>
        <source>在解答處暫停</source>
        <translation>&amp;Pause at each solution</translation>
    </message>
    <message>
        <source>輔助標示</source>
        <extracomment>Thicker lines between the boxes and an outline on the cell the next step works on.</extracomment>
        <translation>&amp;View aids</translation>
    </message>
    <message>
        <source>下一題</source>
        <extracomment>The next puzzle of a collection.</extracomment>
        <translation>Ne&amp;xt puzzle</translation>
    </message>
    <message>
        <source>上一題</source>
        <translation>Prev&amp;ious puzzle</translation>
    </message>
    <message>
        <source>貼上題目</source>
        <extracomment>Loads a puzzle copied as text.</extracomment>
        <translation>Paste p&amp;uzzle</translation>
    </message>
    <message>
        <source>跳至步驟</source>
        <translation>Go to Step</translation>
    </message>
    <message>
        <source>步驟 (0 到 %1)：</source>
        <extracomment>%1 is the search&apos;s last step.</extracomment>
        <translation>Step (0 to %1):</translation>
    </message>
    <message>
        <source>搜尋中...</source>
        <extracomment>The label of the progress dialog of a long jump.</extracomment>
        <translation>Searching...</translation>
    </message>
    <message>
        <source>一步一步觀看數獨的回溯搜尋。</source>
        <translation>Watch a Sudoku backtracking search, one step at a time.</translation>
    </message>
    <message>
        <source>開啟的題目檔（不給時，先詢問題目檔）</source>
        <translation>The puzzle file to open (without one, the program asks for it first)</translation>
    </message>
    <message>
        <source>只能開啟一個題目檔，多了 %1</source>
        <extracomment>%1 is the second file named.</extracomment>
        <translation>Only one puzzle file can be opened; %1 is one too many</translation>
    </message>
    <message>
        <source>(剪貼簿)</source>
        <extracomment>The name line of a puzzle pasted from the clipboard.</extracomment>
        <translation>(clipboard)</translation>
    </message>
    <message>
        <source>剪貼簿中沒有題目。</source>
        <translation>The clipboard holds no puzzle.</translation>
    </message>
    <message>
        <source>關於 Nonagrid</source>
        <translation>About Nonagrid</translation>
    </message>
    <message>
        <source>Nonagrid, 1.0 版</source>
        <translation>Nonagrid, version 1.0</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>模擬參數設定</source>
        <translation>Simulation Settings</translation>
    </message>
    <message>
        <source>自動操作</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>手動操作</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>... 點選滑鼠左鍵 開始/結束</source>
        <extracomment>Right of the automatic mode&apos;s button.</extracomment>
        <translation>... click the left mouse button to start/stop</translation>
    </message>
    <message>
        <source>... &lt;space&gt;: 下一步</source>
        <extracomment>Right of the manual mode&apos;s button.</extracomment>
        <translation>... &lt;space&gt;: next step</translation>
    </message>
    <message>
        <source>步驟間格 (ms)</source>
        <translation>Step interval (ms)</translation>
    </message>
    <message>
        <source>允許背景執行</source>
        <extracomment>Timer steps go on while the window is in the background.</extracomment>
        <translation>Run in the background</translation>
    </message>
    <message>
        <source>輸入整數。</source>
        <translation>Enter an integer.</translation>
    </message>
    <message>
        <source>輸入 %1 和 %2 之間的整數。</source>
        <extracomment>%1 and %2 are the bounds.</extracomment>
        <translation>Enter an integer between %1 and %2.</translation>
    </message>
    <message>
        <source>Sudoku 題目 (*.txt *.sdk *.grid *.ss)</source>
        <translation>Sudoku puzzles (*.txt *.sdk *.grid *.ss)</translation>
    </message>
    <message>
        <source>Text File(*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>All Files(*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>無法開啟檔案 %1。</source>
        <extracomment>%1 is the file&apos;s name.</extracomment>
        <translation>Cannot open the file %1.</translation>
    </message>
    <message>
        <source>%1 不是題目檔，題目沒有變更。

%2</source>
        <extracomment>%1 is the file&apos;s name, %2 where and why, as &quot;name:line:column: reason&quot;.</extracomment>
        <translation>%1 is not a puzzle file; the puzzle has not changed.

%2</translation>
    </message>
    <message>
        <source>已載入 %1，但請注意：

%2</source>
        <extracomment>%1 is the file&apos;s name, %2 lists what was skipped and the clash, one a line.</extracomment>
        <translation>Loaded %1, but note:

%2</translation>
    </message>
    <message>
        <source>%1（題目的數字違反數獨規則）</source>
        <extracomment>%1 is where and what, as &quot;name:line:column: two 3s in row 1&quot;.</extracomment>
        <translation>%1 (the puzzle&apos;s digits break the rules of Sudoku)</translation>
    </message>
    <message>
        <source>搜尋地圖</source>
        <extracomment>Opens the search map: the search tree drawn to scale, in a window of its own.</extracomment>
        <translation>Sear&amp;ch map</translation>
    </message>
    <message>
        <source>讀取題目集中...</source>
        <extracomment>The label of the progress dialog while a collection is counted and indexed.</extracomment>
        <translation>Reading the collection...</translation>
    </message>
    <message>
        <source>略過了無法讀取的題目：
%1</source>
        <extracomment>%1 is one line per puzzle passed over, each with its file, line and reason.</extracomment>
        <translation>Skipped puzzles that cannot be read:
%1</translation>
    </message>
    <message>
        <source>這個方向其餘的題目都無法讀取：
%1</source>
        <extracomment>%1 is one line per puzzle that cannot be read; the puzzle shown stays.</extracomment>
        <translation>No puzzle further this way can be read:
%1</translation>
    </message>
    <message>
        <source>另有 %1 題無法讀取</source>
        <extracomment>%1 is how many more puzzles cannot be read, beyond those named.</extracomment>
        <translation>%1 more cannot be read</translation>
    </message>
    <message>
        <source>搜尋順序</source>
        <extracomment>The submenu of the four orders the search may take.</extracomment>
        <translation>Search &amp;order</translation>
    </message>
    <message>
        <source>依序</source>
        <extracomment>The plain order: the cells row by row, digits ascending.</extracomment>
        <translation>&amp;Row by row</translation>
    </message>
    <message>
        <source>依序並前瞻</source>
        <extracomment>Row by row, but a digit must leave every later cell a digit (forward checking).</extracomment>
        <translation>Row by row, &amp;checking ahead</translation>
    </message>
    <message>
        <source>候選最少優先</source>
        <extracomment>The cell with the fewest allowed digits first.</extracomment>
        <translation>Fe&amp;west candidates first</translation>
    </message>
    <message>
        <source>比較搜尋順序...</source>
        <translation>Compare the or&amp;ders...</translation>
    </message>
    <message>
        <source>比較搜尋順序</source>
        <translation>Compare the search orders</translation>
    </message>
    <message>
        <source>順序</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>到底的步數</source>
        <translation>Steps to the end</translation>
    </message>
    <message>
        <source>第一個解的步數</source>
        <translation>Step of the first solution</translation>
    </message>
    <message>
        <source>解數</source>
        <translation>Solutions</translation>
    </message>
    <message>
        <source>時間</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <extracomment>%1 is a time in seconds.</extracomment>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>等候中</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>已取消</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>無</source>
        <extracomment>The first solution&apos;s step when there is none.</extracomment>
        <translation>None</translation>
    </message>
    <message>
        <source>到底的步數（對數刻度）</source>
        <extracomment>The chart&apos;s axis: steps to the end, on a logarithmic scale.</extracomment>
        <translation>Steps to the end (logarithmic scale)</translation>
    </message>
    <message>
        <source>關閉</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>新題目(&amp;N)</source>
        <extracomment>An empty board, in edit mode.</extracomment>
        <translation>&amp;New Puzzle</translation>
    </message>
    <message>
        <source>編輯題目(&amp;E)</source>
        <extracomment>Edit mode on the puzzle shown; again (or Esc) leaves it.</extracomment>
        <translation>&amp;Edit Puzzle</translation>
    </message>
    <message>
        <source>儲存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>另存新檔(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>產生題目(&amp;G)...</source>
        <extracomment>Makes a new puzzle whose search takes a chosen number of steps.</extracomment>
        <translation>&amp;Generate Puzzle...</translation>
    </message>
    <message>
        <source>(未命名)</source>
        <extracomment>The name line of a new puzzle.</extracomment>
        <translation>(untitled)</translation>
    </message>
    <message>
        <source> *</source>
        <extracomment>Follows the name while the puzzle differs from its file.</extracomment>
        <translation> *</translation>
    </message>
    <message>
        <source>題目的數字違反數獨規則：%1。

請先修正，再結束編輯。</source>
        <extracomment>%1 is the clash, as &quot;two 3s in row 1&quot; (in English).</extracomment>
        <translation>The puzzle&apos;s digits break the Sudoku rule: %1.

Correct them before leaving the editor.</translation>
    </message>
    <message>
        <source>81 字元一行 (*.txt)</source>
        <translation>81-character line (*.txt)</translation>
    </message>
    <message>
        <source>格線 (*.sdk *.grid)</source>
        <translation>Grid (*.sdk *.grid)</translation>
    </message>
    <message>
        <source>Simple Sudoku (*.ss)</source>
        <translation>Simple Sudoku (*.ss)</translation>
    </message>
    <message>
        <source>個數，再每行 列,行,值 (*.txt)</source>
        <extracomment>The native format: the count of givens, then one row,column,value line each.</extracomment>
        <translation>Count, then row,column,value lines (*.txt)</translation>
    </message>
    <message>
        <source>無法儲存 %1，檔案沒有變更。

%2</source>
        <extracomment>%1 is the file&apos;s name, %2 why it could not be written (from the system).</extracomment>
        <translation>Cannot save %1; the file is unchanged.

%2</translation>
    </message>
    <message>
        <source>%1 已編輯但尚未儲存。要儲存嗎？</source>
        <extracomment>%1 is the puzzle&apos;s name.</extracomment>
        <translation>%1 has been edited but not saved. Save it?</translation>
    </message>
    <message>
        <source>儲存</source>
        <extracomment>A button of the question before an edited puzzle is left.</extracomment>
        <translation>Save</translation>
    </message>
    <message>
        <source>不儲存</source>
        <extracomment>A button of the question before an edited puzzle is left.</extracomment>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>產生題目</source>
        <translation>Generate Puzzle</translation>
    </message>
    <message>
        <source>要觀看的搜尋長度：</source>
        <translation>Length of the search to watch:</translation>
    </message>
    <message>
        <source>短（最多 2,000 步）</source>
        <extracomment>Steps of the search to its end, in the order chosen.</extracomment>
        <translation>Short (at most 2,000 steps)</translation>
    </message>
    <message>
        <source>中（2,000 到 100,000 步）</source>
        <translation>Medium (2,000 to 100,000 steps)</translation>
    </message>
    <message>
        <source>長（100,000 到 10,000,000 步）</source>
        <translation>Long (100,000 to 10,000,000 steps)</translation>
    </message>
    <message>
        <source>很長（超過 10,000,000 步）</source>
        <translation>Very long (more than 10,000,000 steps)</translation>
    </message>
    <message>
        <source>種子：</source>
        <extracomment>The random generator&apos;s seed; the same seed gives the same puzzle.</extracomment>
        <translation>Seed:</translation>
    </message>
    <message>
        <source>產生題目中...</source>
        <extracomment>The label of the progress dialog while a puzzle is generated.</extracomment>
        <translation>Generating a puzzle...</translation>
    </message>
    <message>
        <source>(產生 %1)</source>
        <extracomment>The name line of a generated puzzle; %1 is the seed.</extracomment>
        <translation>(generated %1)</translation>
    </message>
    <message>
        <source>找不到這個長度的題目（種子 %1），題目沒有變更。</source>
        <extracomment>%1 is the seed.</extracomment>
        <translation>No puzzle of this length was found (seed %1); the puzzle is unchanged.</translation>
    </message>
    <message>
        <source>約束傳播</source>
        <extracomment>The forced digits first (a cell&apos;s only digit, a unit&apos;s only cell for a digit), then a guess (constraint propagation).</extracomment>
        <translation>Constraint &amp;propagation</translation>
    </message>
    <message>
        <source>搜尋順序：row（依序）、fc（依序並前瞻）、mrv（候選最少優先）或 prop（約束傳播）</source>
        <extracomment>The --order option; row, fc, mrv and prop are typed as they are.</extracomment>
        <translation>Search order: row (row by row), fc (row by row, checking ahead), mrv (fewest candidates first) or prop (constraint propagation)</translation>
    </message>
    <message>
        <source>匯出動畫(&amp;M)...</source>
        <extracomment>A stretch of the search as an animated GIF, one frame a chosen step.</extracomment>
        <translation>Export Ani&amp;mation...</translation>
    </message>
    <message>
        <source>匯出圖片(&amp;P)...</source>
        <extracomment>The board as shown, as a PNG file.</extracomment>
        <translation>Export &amp;Picture...</translation>
    </message>
    <message>
        <source>複製圖片(&amp;C)</source>
        <extracomment>The board as shown, as a picture on the clipboard.</extracomment>
        <translation>&amp;Copy Picture</translation>
    </message>
    <message>
        <source>匯出動畫</source>
        <translation>Export Animation</translation>
    </message>
    <message>
        <source>從第幾步：</source>
        <extracomment>The step the animation&apos;s first frame shows.</extracomment>
        <translation>From step:</translation>
    </message>
    <message>
        <source>到第幾步：</source>
        <extracomment>The step the animation&apos;s last frame shows.</extracomment>
        <translation>To step:</translation>
    </message>
    <message>
        <source>每格幾步：</source>
        <translation>Steps per frame:</translation>
    </message>
    <message>
        <source>每秒格數：</source>
        <translation>Frames per second:</translation>
    </message>
    <message>
        <source>最後一格停留：</source>
        <extracomment>How long the last frame stays before the animation starts over.</extracomment>
        <translation>Pause on the last frame:</translation>
    </message>
    <message>
        <source>大小：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>和畫面一樣</source>
        <translation>As shown</translation>
    </message>
    <message>
        <source>寬度：</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>在棋盤下加上每一步的說明</source>
        <translation>Add the line that explains each step under the board</translation>
    </message>
    <message>
        <source>最後一格的步驟 %1 在第一格的步驟 %2 之前。</source>
        <extracomment>%1 is the last frame&apos;s step, %2 the first&apos;s.</extracomment>
        <translation>The last frame&apos;s step %1 comes before the first frame&apos;s step %2.</translation>
    </message>
    <message>
        <source>搜尋在第 %1 步就結束了。</source>
        <extracomment>%1 is the search&apos;s last step.</extracomment>
        <translation>The search ends at step %1.</translation>
    </message>
    <message>
        <source>匯出動畫中...</source>
        <extracomment>The label of the progress dialog while the frames are drawn.</extracomment>
        <translation>Exporting the animation...</translation>
    </message>
    <message>
        <source>GIF 動畫 (*.gif)</source>
        <translation>GIF animation (*.gif)</translation>
    </message>
    <message>
        <source>PNG 圖片 (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>無法寫入 %1。

%2</source>
        <extracomment>%1 is the file&apos;s name, %2 why it could not be written (from the system).</extracomment>
        <translation>Cannot write %1.

%2</translation>
    </message>
    <message>
        <source>不開視窗，把搜尋的一段寫成 GIF 動畫（.gif），或把一步寫成 PNG 圖片（.png）。</source>
        <extracomment>On the command line, the value of --export.</extracomment>
        <translation>Write a stretch of the search as a GIF animation (.gif), or one step as a PNG picture (.png), showing no window.</translation>
    </message>
    <message>
        <source>動畫第一格的步驟（預設 0）。</source>
        <translation>The step of the animation&apos;s first frame (default 0).</translation>
    </message>
    <message>
        <source>動畫最後一格的步驟（預設第一格之後 100 步，或搜尋結束處，取較近者）。</source>
        <translation>The step of the animation&apos;s last frame (default 100 steps after the first, or the end of the search if nearer).</translation>
    </message>
    <message>
        <source>每格幾步（預設 1）。</source>
        <translation>Steps per frame (default 1).</translation>
    </message>
    <message>
        <source>每秒格數，1 到 50（預設 5）。</source>
        <translation>Frames per second, 1 to 50 (default 5).</translation>
    </message>
    <message>
        <source>最後一格多停留的毫秒數（預設 0）。</source>
        <translation>Milliseconds the last frame stays longer (default 0).</translation>
    </message>
    <message>
        <source>圖片的步驟（預設 0）。</source>
        <translation>The step of the picture (default 0).</translation>
    </message>
    <message>
        <source>圖片的寬度，以像素計（預設和畫面一樣）。</source>
        <translation>The picture&apos;s width in pixels (default: as shown).</translation>
    </message>
    <message>
        <source>在棋盤下加上每一步的說明。</source>
        <translation>Add the line that explains each step under the board.</translation>
    </message>
    <message>
        <source>--%1 的值必須是不小於 0 的整數：%2</source>
        <extracomment>%1 is the option, %2 its value as given.</extracomment>
        <translation>--%1 takes a whole number from 0 up: %2</translation>
    </message>
    <message>
        <source>--%1 必須在 %2 到 %3 之間：%4</source>
        <extracomment>%1 is the option, %2 and %3 the range, %4 the value given.</extracomment>
        <translation>--%1 must be from %2 to %3: %4</translation>
    </message>
    <message>
        <source>匯出的檔名必須以 .gif 或 .png 結尾：%1</source>
        <extracomment>%1 is the file named.</extracomment>
        <translation>The file to export to must end in .gif or .png: %1</translation>
    </message>
    <message>
        <source>--export 需要一個題目檔。</source>
        <translation>--export needs one puzzle file.</translation>
    </message>
    <message>
        <source>--%1 不能用於 %2 檔。</source>
        <extracomment>%1 is the option, %2 the kind of file, &quot;GIF&quot; or &quot;PNG&quot;.</extracomment>
        <translation>--%1 does not apply to a %2 file.</translation>
    </message>
    <message>
        <source>--%1 只能和 --export 一起用。</source>
        <extracomment>%1 is the option.</extracomment>
        <translation>--%1 goes with --export only.</translation>
    </message>
    <message>
        <source>那裡的不是一般檔案</source>
        <extracomment>Why a save refused its target: a folder, a FIFO or a device stands there.</extracomment>
        <translation>what stands there is not a regular file</translation>
    </message>
    <message>
        <source>%1 在讀入之後已被其他程式變更。要以這個題目取代它嗎？</source>
        <extracomment>%1 is the file&apos;s name. Asked before Ctrl+S writes over a file that changed since it was read.</extracomment>
        <translation>%1 has been changed by another program since it was read. Replace it with this puzzle?</translation>
    </message>
    <message>
        <source>%1 的格式無法保留檔案中題目的排列方式，或讀入時略過的項目。要照樣儲存嗎？</source>
        <extracomment>%1 is the file&apos;s name. Asked before Ctrl+S rewrites a native puzzle whose file holds more than its givens.</extracomment>
        <translation>The format of %1 cannot keep how the file lays out its puzzle, or the entries skipped when it was read. Save it anyway?</translation>
    </message>
    <message>
        <source>%1 已經沒有可讀的第 %2 題，請另存新檔。</source>
        <extracomment>%1 is the file&apos;s name, %2 the puzzle&apos;s number in it.</extracomment>
        <translation>%1 no longer holds a readable puzzle number %2; save it under another name.</translation>
    </message>
    <message>
        <source>%1 已經存在。要取代它嗎？</source>
        <extracomment>%1 is a file name the save dialog completed with its extension.</extracomment>
        <translation>%1 already exists. Replace it?</translation>
    </message>
    <message>
        <source>取代</source>
        <extracomment>A button of the questions before a file is written over.</extracomment>
        <translation>Replace</translation>
    </message>
    <message>
        <source>另存新檔...</source>
        <extracomment>A button of the questions before a file is written over.</extracomment>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>未命名</source>
        <extracomment>The file name the save dialog offers for a new puzzle, without its extension.</extracomment>
        <translation>untitled</translation>
    </message>
    <message>
        <source>generated-%1</source>
        <extracomment>The file name the save dialog offers for a generated puzzle, without its extension; %1 is the seed.</extracomment>
        <translation>generated-%1</translation>
    </message>
    <message>
        <source>系統語言(&amp;S)</source>
        <extracomment>The Language menu&apos;s last item: the language the system asks for, with no choice remembered.</extracomment>
        <translation>&amp;System language</translation>
    </message>
    <message>
        <source>這次執行介面的語言：en（英文）或 zh_TW（繁體中文）；要記住的語言在「語言」選單中選</source>
        <extracomment>The --lang option; the codes en and zh_TW are typed as they are.</extracomment>
        <translation>The language of the program for this run: en (English) or zh_TW (Traditional Chinese); the one to remember is chosen in the Language menu</translation>
    </message>
    <message>
        <source>--%1 只能給一次</source>
        <extracomment>%1 is an option given more than once: lang or order.</extracomment>
        <translation>--%1 can be given only once</translation>
    </message>
    <message>
        <source>沒有「%1」這個語言（可用的有 %2）</source>
        <extracomment>%1 is the value given to --lang, %2 the codes it takes.</extracomment>
        <translation>There is no language &apos;%1&apos; (there are %2)</translation>
    </message>
    <message>
        <source>步驟 (0 以上)：</source>
        <extracomment>Before the go-to-step box while the search&apos;s last step is not known.</extracomment>
        <translation>Step (0 or more):</translation>
    </message>
    <message>
        <source>長度是以「%1」順序搜尋到底的步數。</source>
        <extracomment>Under the generator&apos;s boxes; %1 is the order&apos;s name.</extracomment>
        <translation>The lengths are the steps of the search to its end in the %1 order.</translation>
    </message>
    <message>
        <source>版本 %1</source>
        <extracomment>Under the About box&apos;s name line: %1 is the whole version, as --version gives it.</extracomment>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>沒有「%1」這個搜尋順序（可用的有 row、fc、mrv、prop）</source>
        <extracomment>%1 is the value given to --order.</extracomment>
        <translation>No search order &apos;%1&apos; (there are row, fc, mrv and prop)</translation>
    </message>
    <message>
        <source>%1 步</source>
        <extracomment>%1 is the number of steps counted so far, its thousands grouped.</extracomment>
        <translation>%1 steps</translation>
    </message>
    <message>
        <source>%1，每秒 %2 步</source>
        <extracomment>%1 is the steps so far (&quot;1,234 steps&quot;), %2 the steps counted each second.</extracomment>
        <translation>%1, %2 steps/s</translation>
    </message>
    <message>
        <source>約剩 %1</source>
        <extracomment>%1 is a span of time such as &quot;2 min 5 s&quot;.</extracomment>
        <translation>about %1 left</translation>
    </message>
    <message>
        <source>%1 分 %2 秒</source>
        <extracomment>A span of time under an hour: %1 minutes and %2 seconds.</extracomment>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1 小時 %2 分</source>
        <extracomment>A span of time under a day: %1 hours and %2 minutes.</extracomment>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 天 %2 小時</source>
        <extracomment>A span of a day or more: %1 days and %2 hours.</extracomment>
        <translation>%1 d %2 h</translation>
    </message>
    <message>
        <source>放置</source>
        <extracomment>The steps that leave a digit in a cell.</extracomment>
        <translation>Placements</translation>
    </message>
    <message>
        <source>退回</source>
        <extracomment>The steps that empty a cell and go back.</extracomment>
        <translation>Backs</translation>
    </message>
    <message>
        <source>強制</source>
        <extracomment>The forced digits placed (only in constraint propagation).</extracomment>
        <translation>Forced</translation>
    </message>
    <message>
        <source>死路</source>
        <extracomment>The times the search found no digit to go on with.</extracomment>
        <translation>Dead ends</translation>
    </message>
    <message>
        <source>最深</source>
        <extracomment>The most cells the search had filled at once.</extracomment>
        <translation>Deepest</translation>
    </message>
    <message>
        <source>深度（已填的格數）</source>
        <extracomment>The second chart&apos;s horizontal axis.</extracomment>
        <translation>Depth (cells filled)</translation>
    </message>
    <message>
        <source>放置數（對數刻度）</source>
        <extracomment>The second chart&apos;s vertical axis: how many placements left the search at each depth, on a logarithmic scale.</extracomment>
        <translation>Placements (logarithmic scale)</translation>
    </message>
    <message>
        <source>複製 CSV</source>
        <translation>Copy CSV</translation>
    </message>
    <message>
        <source>儲存 CSV...</source>
        <translation>Save CSV...</translation>
    </message>
    <message>
        <source>儲存比較的統計</source>
        <extracomment>The caption of the dialog that saves the comparison&apos;s table.</extracomment>
        <translation>Save the comparison&apos;s statistics</translation>
    </message>
    <message>
        <source>CSV 檔 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>%1-比較.csv</source>
        <extracomment>The name offered for the comparison&apos;s table: %1 is the puzzle file&apos;s name without its extension.</extracomment>
        <translation>%1-compare.csv</translation>
    </message>
    <message>
        <source>「%1」順序的搜尋幾乎不會超過 %2 步，所以不提供更長的長度。</source>
        <extracomment>Under the generator&apos;s boxes when some lengths are not offered; %1 is the order&apos;s name, %2 the steps that end the longest length offered, as 100,000.</extracomment>
        <translation>A search in the %1 order almost never runs past %2 steps, so no longer length is offered.</translation>
    </message>
    <message>
        <source>搜尋中... %1</source>
        <extracomment>A search still running; %1 is its progress: the steps counted so far, their rate and, where known, the time left.</extracomment>
        <translation>Searching... %1</translation>
    </message>
    <message>
        <source>%1，%2</source>
        <extracomment>Joins the parts of a search&apos;s progress: the steps and their rate, then the time left.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1+（至上限為止找到）</source>
        <extracomment>The solutions of a search cut at the step cap: %1 is the number found in the steps up to the cap, a part of the search&apos;s own.</extracomment>
        <translation>%1+ (found up to the cap)</translation>
    </message>
</context>
<context>
    <name>ReasonText</name>
    <message>
        <source>空格</source>
        <translation>a blank</translation>
    </message>
    <message>
        <source>定位字元</source>
        <translation>a tab</translation>
    </message>
    <message>
        <source>位元組 0x%1</source>
        <translation>byte 0x%1</translation>
    </message>
    <message>
        <source>文字中沒有題目；題目是一行 81 格、9 行的方格、Simple Sudoku 的版面，或是給定數字的個數加上 row,column,value 的項目</source>
        <translation>the text holds no puzzle; a puzzle is a line of 81 cells, a grid of 9 lines, a Simple Sudoku layout, or a count with row,column,value entries</translation>
    </message>
    <message>
        <source>這一行在 %1 格後就結束了</source>
        <comment>one cell</comment>
        <translation>the line ends after %1 cell</translation>
    </message>
    <message>
        <source>這一行在 %1 格後就結束了</source>
        <comment>several cells</comment>
        <translation>the line ends after %1 cells</translation>
    </message>
    <message>
        <source>這一列在 %1 格後就結束了</source>
        <comment>one cell</comment>
        <translation>the row ends after %1 cell</translation>
    </message>
    <message>
        <source>這一列在 %1 格後就結束了</source>
        <comment>several cells</comment>
        <translation>the row ends after %1 cells</translation>
    </message>
    <message>
        <source>%1 不是數字、&apos;.&apos; 或 &apos;0&apos;</source>
        <translation>%1 is not a digit, &apos;.&apos; or &apos;0&apos;</translation>
    </message>
    <message>
        <source>這一行超過 %1 格</source>
        <translation>the line has more than %1 cells</translation>
    </message>
    <message>
        <source>這一列超過 %1 格</source>
        <translation>the row has more than %1 cells</translation>
    </message>
    <message>
        <source>最後一格後面緊接著 %1；註解前面要有空白</source>
        <translation>%1 follows the last cell; a comment needs a blank before it</translation>
    </message>
    <message>
        <source>方格在 %1 列後就結束了</source>
        <comment>one row</comment>
        <translation>the grid ends after %1 row</translation>
    </message>
    <message>
        <source>方格在 %1 列後就結束了</source>
        <comment>several rows</comment>
        <translation>the grid ends after %1 rows</translation>
    </message>
    <message>
        <source>題目在 %1 列後就結束了</source>
        <comment>one row</comment>
        <translation>the puzzle ends after %1 row</translation>
    </message>
    <message>
        <source>題目在 %1 列後就結束了</source>
        <comment>several rows</comment>
        <translation>the puzzle ends after %1 rows</translation>
    </message>
    <message>
        <source>給定數字的個數應在之處是 %1</source>
        <translation>%1 stands where the count of givens should</translation>
    </message>
    <message>
        <source>第一個項目應在之處是 %1</source>
        <translation>%1 stands where the first entry should</translation>
    </message>
    <message>
        <source>給定數字的個數太大</source>
        <translation>the count of givens is too large</translation>
    </message>
    <message>
        <source>第一個項目太大</source>
        <translation>the first entry is too large</translation>
    </message>
    <message>
        <source>文字在給定數字的個數之前就結束了</source>
        <translation>the text ends before the count of givens</translation>
    </message>
    <message>
        <source>文字在第一個項目之前就結束了</source>
        <translation>the text ends before the first entry</translation>
    </message>
    <message>
        <source>第一個項目不是 row,column,value</source>
        <translation>the first entry is not row,column,value</translation>
    </message>
    <message>
        <source>沒有第 %1 題</source>
        <translation>there is no puzzle %1</translation>
    </message>
    <message>
        <source>文字已無法讀取</source>
        <translation>the text can no longer be read</translation>
    </message>
    <message>
        <source>文字在建立索引之後已經變更</source>
        <translation>the text has changed since it was indexed</translation>
    </message>
    <message>
        <source>這個項目沒有指到格子：它的列 %1 不在 0..8 之內</source>
        <translation>the entry names no cell: its row %1 is outside 0..8</translation>
    </message>
    <message>
        <source>這個項目沒有指到格子：它的行 %1 不在 0..8 之內</source>
        <translation>the entry names no cell: its column %1 is outside 0..8</translation>
    </message>
    <message>
        <source>值 %1 不是 1..9 的數字</source>
        <translation>value %1 is not a digit 1..9</translation>
    </message>
    <message>
        <source>第 %2 行有兩個 %1</source>
        <translation>two %1s in column %2</translation>
    </message>
    <message>
        <source>第 %2 列有兩個 %1</source>
        <translation>two %1s in row %2</translation>
    </message>
    <message>
        <source>第 %2 宮有兩個 %1</source>
        <translation>two %1s in box %2</translation>
    </message>
    <message>
        <source>第 %1 列第 %2 行已經是 %3</source>
        <translation>row %1, column %2 already holds %3</translation>
    </message>
    <message>
        <source>第 %2 行已經有 %1</source>
        <translation>a %1 already stands in column %2</translation>
    </message>
    <message>
        <source>第 %2 列已經有 %1</source>
        <translation>a %1 already stands in row %2</translation>
    </message>
    <message>
        <source>第 %2 宮已經有 %1</source>
        <translation>a %1 already stands in box %2</translation>
    </message>
    <message>
        <source>文字只有 %2 個項目中的 %1 個；最後一個重複補足其餘的項目，違反了規則</source>
        <translation>the text holds %1 of its %2 entries; the last one, repeated for the rest, breaks the rule</translation>
    </message>
    <message>
        <source>%1；已略過</source>
        <translation>%1; skipped</translation>
    </message>
    <message>
        <source>%1：另有 %2 個項目沒有指到格子；已略過</source>
        <translation>%1: %2 more entries name no cell; skipped</translation>
    </message>
    <message>
        <source>%1：另有 %2 個項目的值不是 1..9 的數字</source>
        <translation>%1: %2 more entries hold a value that is not a digit 1..9</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>超過 %1 位數的數字</source>
        <comment>one digit</comment>
        <translation>a number of more than %1 digit</translation>
    </message>
    <message>
        <source>超過 %1 位數的數字</source>
        <comment>several digits</comment>
        <translation>a number of more than %1 digits</translation>
    </message>
    <message>
        <source>給定數字的個數應在之處是超過 %1 位數的數字</source>
        <comment>one digit</comment>
        <translation>a number of more than %1 digit stands where the count of givens should</translation>
    </message>
    <message>
        <source>給定數字的個數應在之處是超過 %1 位數的數字</source>
        <comment>several digits</comment>
        <translation>a number of more than %1 digits stands where the count of givens should</translation>
    </message>
    <message>
        <source>第一個項目應在之處是超過 %1 位數的數字</source>
        <comment>one digit</comment>
        <translation>a number of more than %1 digit stands where the first entry should</translation>
    </message>
    <message>
        <source>第一個項目應在之處是超過 %1 位數的數字</source>
        <comment>several digits</comment>
        <translation>a number of more than %1 digits stands where the first entry should</translation>
    </message>
</context>
<context>
    <name>SearchMapWindow</name>
    <message>
        <source>搜尋地圖</source>
        <translation>Search Map</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>計算搜尋的大小...</source>
        <translation>Measuring the search...</translation>
    </message>
    <message>
        <source>斜線的寬度是估計值：這些子樹太大，無法在合理時間內數完。</source>
        <translation>Hatched widths are estimates: those subtrees are too large to count in reasonable time.</translation>
    </message>
    <message>
        <source>計算子樹的步數...</source>
        <translation>Counting the subtrees&apos; steps...</translation>
    </message>
    <message>
        <source>已取消計算。</source>
        <translation>Counting cancelled.</translation>
    </message>
    <message>
        <source>沒有要搜尋的格子。</source>
        <translation>There is no cell to search.</translation>
    </message>
    <message>
        <source>第 %1 步起，約 %2 步（估計）</source>
        <translation>From step %1, about %2 steps (estimated)</translation>
    </message>
    <message>
        <source>第 %1 步起，%2 步</source>
        <translation>From step %1, %2 steps</translation>
    </message>
    <message>
        <source>這個子樹的第一步是估計值，無法跳過去。</source>
        <translation>This subtree&apos;s first step is only estimated, so the map cannot go there.</translation>
    </message>
</context>
<context>
    <name>StepExplanationText</name>
    <message>
        <source>第 %1 列第 %2 行</source>
        <translation>row %1, column %2</translation>
    </message>
    <message>
        <source> 和 </source>
        <translation> and </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 已在第 %2 列</source>
        <comment>several digits</comment>
        <translation>%1 stand in row %2</translation>
    </message>
    <message>
        <source>%1 已在第 %2 列</source>
        <comment>one digit</comment>
        <translation>%1 stands in row %2</translation>
    </message>
    <message>
        <source>%1 在第 %2 列</source>
        <translation>%1 in row %2</translation>
    </message>
    <message>
        <source>%1 已在第 %2 行</source>
        <comment>several digits</comment>
        <translation>%1 stand in column %2</translation>
    </message>
    <message>
        <source>%1 已在第 %2 行</source>
        <comment>one digit</comment>
        <translation>%1 stands in column %2</translation>
    </message>
    <message>
        <source>%1 在第 %2 行</source>
        <translation>%1 in column %2</translation>
    </message>
    <message>
        <source>%1 已在同一宮</source>
        <comment>several digits</comment>
        <translation>%1 stand in the box</translation>
    </message>
    <message>
        <source>%1 已在同一宮</source>
        <comment>one digit</comment>
        <translation>%1 stands in the box</translation>
    </message>
    <message>
        <source>%1 在同一宮</source>
        <translation>%1 in the box</translation>
    </message>
    <message>
        <source>%1 會使%2沒有數字可填</source>
        <translation>%1 leaves %2 without a digit</translation>
    </message>
    <message>
        <source>沒有要填的格子。</source>
        <translation>No cell to fill.</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>，</source>
        <translation>; </translation>
    </message>
    <message>
        <source>填入 %1</source>
        <translation>%1 placed</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>沒有數字可填，回到%1</source>
        <translation>no digit left, back to %1</translation>
    </message>
    <message>
        <source>沒有數字可填，搜尋結束</source>
        <translation>no digit left, the search is over</translation>
    </message>
    <message>
        <source>搜尋尚未開始。</source>
        <translation>The search has not begun.</translation>
    </message>
    <message>
        <source>%1：%2唯一可填的數字</source>
        <translation>%1: the only digit %2 allows</translation>
    </message>
    <message>
        <source>%1：第 %2 列中唯一可填 %3 的格子</source>
        <translation>%1: the only cell of row %2 that allows %3</translation>
    </message>
    <message>
        <source>%1：第 %2 行中唯一可填 %3 的格子</source>
        <translation>%1: the only cell of column %2 that allows %3</translation>
    </message>
    <message>
        <source>%1：第 %2 宮中唯一可填 %3 的格子</source>
        <translation>%1: the only cell of box %2 that allows %3</translation>
    </message>
</context>
</TS>
