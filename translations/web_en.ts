<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_TW">
<context>
    <name>WebPage</name>
    <message>
        <source>在瀏覽器中一步一步觀看數獨的回溯搜尋。</source>
        <translation>Watch a Sudoku backtracking search in the browser, one step at a time.</translation>
    </message>
    <message>
        <source>題目</source>
        <extracomment>The heading of the puzzle's controls: paste, file, samples.</extracomment>
        <translation>Puzzle</translation>
    </message>
    <message>
        <source>貼上或輸入題目，任何格式皆可</source>
        <translation>Paste or type a puzzle, in any format</translation>
    </message>
    <message>
        <source>載入文字</source>
        <translation>Load the text</translation>
    </message>
    <message>
        <source>選擇檔案，或把檔案拖放到頁面上</source>
        <translation>Choose a file, or drop one on the page</translation>
    </message>
    <message>
        <source>範例題目</source>
        <translation>Sample puzzles</translation>
    </message>
    <message>
        <source>(貼上的文字)</source>
        <extracomment>The name line of a puzzle typed or pasted into the page.</extracomment>
        <translation>(pasted text)</translation>
    </message>
    <message>
        <source>(連結)</source>
        <extracomment>The name line of a puzzle opened from a link.</extracomment>
        <translation>(link)</translation>
    </message>
    <message>
        <source>複製連結</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>連結已複製：%1</source>
        <translation>Link copied: %1</translation>
    </message>
    <message>
        <source>這一頁的連結：%1</source>
        <extracomment>Shown when the browser does not let the page copy: the link to copy by hand.</extracomment>
        <translation>The link to this page: %1</translation>
    </message>
    <message>
        <source>連結中的題目無法讀取：%1</source>
        <translation>The link&apos;s puzzle cannot be read: %1</translation>
    </message>
    <message>
        <source>連結中的題目違反數獨規則：%1</source>
        <translation>The link&apos;s puzzle breaks the rule of Sudoku: %1</translation>
    </message>
    <message>
        <source>連結中沒有 %1 這個搜尋順序（可用的有 %2）</source>
        <translation>The link names no search order %1 (there are %2)</translation>
    </message>
    <message>
        <source>連結中的步驟 %1 不是步數</source>
        <translation>The link&apos;s step %1 is not a step number</translation>
    </message>
    <message>
        <source>連結中的步驟 %1 超過搜尋的結尾（%2 步），改為顯示結尾</source>
        <translation>The link&apos;s step %1 is past the end of the search (%2 steps); the end is shown</translation>
    </message>
    <message>
        <source>背景工作失敗：%1。棋盤維持原樣。</source>
        <translation>The background work failed: %1. The board is as it was.</translation>
    </message>
    <message>
        <source>前往</source>
        <extracomment>Confirms the step typed into the go-to-step field.</extracomment>
        <translation>Go</translation>
    </message>
    <message>
        <source>結束編輯</source>
        <translation>Leave the editor</translation>
    </message>
    <message>
        <source>編輯中：點選格子，輸入 1 到 9，0 或 Delete 清除，方向鍵移動，Ctrl+Z 復原，Ctrl+Y 重做。</source>
        <translation>Editing: click a cell, type 1 to 9, 0 or Delete to clear, arrows to move, Ctrl+Z to undo, Ctrl+Y to redo.</translation>
    </message>
    <message>
        <source>復原</source>
        <extracomment>The editor takes back its last change (Ctrl+Z).</extracomment>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <extracomment>The editor puts back the change it last took back (Ctrl+Y).</extracomment>
        <translation>Redo</translation>
    </message>
    <message>
        <source>格式</source>
        <extracomment>The format a saved puzzle is written in.</extracomment>
        <translation>Format</translation>
    </message>
    <message>
        <source>已下載 %1。</source>
        <extracomment>%1 is the file name the browser saves the puzzle under.</extracomment>
        <translation>Downloaded %1.</translation>
    </message>
    <message>
        <source>產生</source>
        <extracomment>The button that starts the generator.</extracomment>
        <translation>Generate</translation>
    </message>
    <message>
        <source>點選子樹前往它的第一步，點選底部的時間軸前往那一步；滾輪縮放，拖曳移動。</source>
        <translation>Click a subtree to go to its first step, or the timeline along the bottom to go to that step; the wheel zooms, a drag moves.</translation>
    </message>
    <message>
        <source>放大</source>
        <extracomment>Shows a shorter stretch of the search map, as the wheel does.</extracomment>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>縮小</source>
        <extracomment>Shows a longer stretch of the search map, as the wheel does.</extracomment>
        <translation>Zoom out</translation>
    </message>
</context>
</TS>
