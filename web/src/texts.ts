// Every text the page shows, each taken from the translation files at
// build time: the desktop program's own texts where the page says the same,
// the page's own (context WebPage) where it says something new. A text is
// written in Traditional Chinese, the source language; English comes from
// the table.

import type { EntryNotes, PlacedReason, Reason, SourceText } from './protocol';

export type Language = 'en' | 'zh_TW';

export interface TextId {
  context: string;
  source: string;
  comment?: string;
}

const desktop = (source: string, comment = ''): TextId => ({ context: 'Nonagrid', source, comment });
const page = (source: string, comment = ''): TextId => ({ context: 'WebPage', source, comment });
const explanation = (source: string, comment = ''): TextId => ({ context: 'StepExplanationText', source, comment });
const map = (source: string, comment = ''): TextId => ({ context: 'SearchMapWindow', source, comment });
// The context of the readers' reasons, which the core words (see Texts.reason).
const REASON_CONTEXT = 'ReasonText';
const reasons = (source: string, comment = ''): TextId => ({ context: REASON_CONTEXT, source, comment });

export const T = {
  intro: page('在瀏覽器中一步一步觀看數獨的回溯搜尋。'),
  puzzle: page('題目'),
  pasteHint: page('貼上或輸入題目，任何格式皆可'),
  loadText: page('載入文字'),
  chooseFile: page('選擇檔案，或把檔案拖放到頁面上'),
  samples: page('範例題目'),
  pastedName: page('(貼上的文字)'),
  linkName: page('(連結)'),
  copyLink: page('複製連結'),
  linkCopied: page('連結已複製：%1'),
  linkToCopy: page('這一頁的連結：%1'),
  linkPuzzleUnreadable: page('連結中的題目無法讀取：%1'),
  linkPuzzleClash: page('連結中的題目違反數獨規則：%1'),
  linkOrderUnknown: page('連結中沒有 %1 這個搜尋順序（可用的有 %2）'),
  linkStepInvalid: page('連結中的步驟 %1 不是步數'),
  linkStepPastEnd: page('連結中的步驟 %1 超過搜尋的結尾（%2 步），改為顯示結尾'),
  workerFailed: page('背景工作失敗：%1。棋盤維持原樣。'),
  go: page('前往'),
  leaveEditor: page('結束編輯'),
  editHint: page('編輯中：點選格子，輸入 1 到 9，0 或 Delete 清除，方向鍵移動，Ctrl+Z 復原，Ctrl+Y 重做。'),
  undo: page('復原'),
  redo: page('重做'),
  saveFormat: page('格式'),
  saved: page('已下載 %1。'),
  generate: page('產生'),
  zoomIn: page('放大'),
  zoomOut: page('縮小'),
  mapHint: page('點選子樹前往它的第一步，點選底部的時間軸前往那一步；滾輪縮放，拖曳移動。'),

  search: desktop('搜尋'),
  stepBack: desktop('上一步'),
  step: desktop('下一步'),
  nextSolution: desktop('下一個解'),
  toEnd: desktop('搜尋到底'),
  goToStep: desktop('跳至步驟'),
  goToStepPrompt: desktop('步驟 (0 到 %1)：'),
  restart: desktop('重新開始'),
  faster: desktop('加快'),
  slower: desktop('減慢'),
  startStop: desktop('開始 / 停止'),
  pauseAtSolution: desktop('在解答處暫停'),
  viewAids: desktop('輔助標示'),
  nextPuzzle: desktop('下一題'),
  previousPuzzle: desktop('上一題'),
  interval: desktop('步驟間格 (ms)'),
  searching: desktop('搜尋中...'),
  cancel: desktop('取消'),
  language: desktop('語言(&L)'),
  notAPuzzle: desktop('%1 不是題目檔，題目沒有變更。\n\n%2'),
  loadedButNote: desktop('已載入 %1，但請注意：\n\n%2'),
  breaksRule: desktop('%1（題目的數字違反數獨規則）'),
  skippedPuzzles: desktop('略過了無法讀取的題目：\n%1'),
  noFurtherPuzzle: desktop('這個方向其餘的題目都無法讀取：\n%1'),
  newPuzzle: desktop('新題目(&N)'),
  editPuzzle: desktop('編輯題目(&E)'),
  untitled: desktop('(未命名)'),
  edited: desktop(' *'),
  editClash: desktop('題目的數字違反數獨規則：%1。\n\n請先修正，再結束編輯。'),
  order: desktop('搜尋順序'),
  compare: desktop('比較搜尋順序...'),
  compareTitle: desktop('比較搜尋順序'),
  orderColumn: desktop('順序'),
  stepsToEnd: desktop('到底的步數'),
  firstSolutionStep: desktop('第一個解的步數'),
  solutions: desktop('解數'),
  time: desktop('時間'),
  seconds: desktop('%1 秒'),
  searchingSteps: desktop('搜尋中... %1'),
  stepsSoFar: desktop('%1 步'),
  waiting: desktop('等候中'),
  cancelled: desktop('已取消'),
  none: desktop('無'),
  partialSolutions: desktop('%1+（至上限為止找到）'),
  stepsLogScale: desktop('到底的步數（對數刻度）'),

  saveAs: desktop('另存新檔...'),
  lineFormat: desktop('81 字元一行 (*.txt)'),
  gridFormat: desktop('格線 (*.sdk *.grid)'),
  ssFormat: desktop('Simple Sudoku (*.ss)'),
  nativeFormat: desktop('個數，再每行 列,行,值 (*.txt)'),
  untitledFile: desktop('未命名'),
  generatedFile: desktop('generated-%1'),
  generateMenu: desktop('產生題目(&G)...'),
  generateCaption: desktop('產生題目'),
  lengthLabel: desktop('要觀看的搜尋長度：'),
  lengthShort: desktop('短（最多 2,000 步）'),
  lengthMedium: desktop('中（2,000 到 100,000 步）'),
  lengthLong: desktop('長（100,000 到 10,000,000 步）'),
  lengthVeryLong: desktop('很長（超過 10,000,000 步）'),
  lengthsInOrder: desktop('長度是以「%1」順序搜尋到底的步數。'),
  lengthsLeftOut: desktop('「%1」順序的搜尋幾乎不會超過 %2 步，所以不提供更長的長度。'),
  seedLabel: desktop('種子：'),
  generateProgress: desktop('產生題目中...'),
  generatedName: desktop('(產生 %1)'),
  generateFailed: desktop('找不到這個長度的題目（種子 %1），題目沒有變更。'),
  enterIntegerBetween: desktop('輸入 %1 和 %2 之間的整數。'),
  searchMap: desktop('搜尋地圖'),

  mapMeasuring: map('計算搜尋的大小...'),
  mapNoCell: map('沒有要搜尋的格子。'),
  mapCounting: map('計算子樹的步數...'),
  mapCancelled: map('已取消計算。'),
  mapEstimates: map('斜線的寬度是估計值：這些子樹太大，無法在合理時間內數完。'),
  mapRefused: map('這個子樹的第一步是估計值，無法跳過去。'),
  mapTip: map('第 %1 步起，%2 步'),
  mapTipEstimated: map('第 %1 步起，約 %2 步（估計）'),

  cellName: explanation('第 %1 列第 %2 行'),
  and: explanation(' 和 '),
  listComma: explanation('、'),
  standsInRowMany: explanation('%1 已在第 %2 列', 'several digits'),
  standsInRowOne: explanation('%1 已在第 %2 列', 'one digit'),
  inRow: explanation('%1 在第 %2 列'),
  standsInColumnMany: explanation('%1 已在第 %2 行', 'several digits'),
  standsInColumnOne: explanation('%1 已在第 %2 行', 'one digit'),
  inColumn: explanation('%1 在第 %2 行'),
  standsInBoxMany: explanation('%1 已在同一宮', 'several digits'),
  standsInBoxOne: explanation('%1 已在同一宮', 'one digit'),
  inBox: explanation('%1 在同一宮'),
  leavesNoDigit: explanation('%1 會使%2沒有數字可填'),
  noCell: explanation('沒有要填的格子。'),
  colon: explanation('：'),
  comma: explanation('，'),
  placed: explanation('填入 %1'),
  semicolon: explanation('；'),
  backTo: explanation('沒有數字可填，回到%1'),
  searchOver: explanation('沒有數字可填，搜尋結束'),
  notBegun: explanation('搜尋尚未開始。'),
  forcedOnlyDigit: explanation('%1：%2唯一可填的數字'),
  forcedInRow: explanation('%1：第 %2 列中唯一可填 %3 的格子'),
  forcedInColumn: explanation('%1：第 %2 行中唯一可填 %3 的格子'),
  forcedInBox: explanation('%1：第 %2 宮中唯一可填 %3 的格子'),

  skippedEntry: reasons('%1；已略過'),
  moreSkipped: reasons('%1：另有 %2 個項目沒有指到格子；已略過'),
  moreNotDigits: reasons('%1：另有 %2 個項目的值不是 1..9 的數字'),
} satisfies Record<string, TextId>;

export type TextName = keyof typeof T;

export function keyOf(id: TextId): string {
  return `${id.context}\u0004${id.source}\u0004${id.comment ?? ''}`;
}

// A menu text without its mnemonic: "語言(&L)" -> "語言", "&Language" ->
// "Language", "&&" -> "&".
export function withoutMnemonic(text: string): string {
  return text.replace(/\(&[^)]\)/g, '').replace(/&(&?)/g, (_, amp: string) => amp);
}

// Fills %1, %2, ... as Qt's arg() does: each placeholder once, whatever the
// arguments hold.
export function fill(text: string, ...args: (string | number)[]): string {
  return text.replace(/%(\d)/g, (whole, n: string) => {
    const i = Number(n) - 1;
    return i >= 0 && i < args.length ? String(args[i]) : whole;
  });
}

export class Texts {
  constructor(
    private readonly table: Record<string, string>,
    public language: Language,
  ) {}

  // The text in the language in use; a text without English is shown in
  // its source language rather than not at all.
  get(name: TextName, ...args: (string | number)[]): string {
    const id = T[name];
    const text = this.language === 'en' ? (this.table[keyOf(id)] ?? id.source) : id.source;
    return fill(withoutMnemonic(text), ...args);
  }

  // A text named by the core (the orders' names): the desktop program's own
  // translation, else the English given with it.
  named(id: TextId, english: string): string {
    const text = this.language === 'en' ? (this.table[keyOf(id)] ?? english) : id.source;
    return withoutMnemonic(text);
  }

  // A reader's reason as the desktop program says it in the same language;
  // in English without a translation, the core's English.
  reason(reason: Reason): string {
    const translated = (text: SourceText): string | undefined =>
      this.language === 'en' ? this.table[keyOf({ context: REASON_CONTEXT, ...text })] : text.source;
    const said = translated(reason.text);
    const name = reason.characterName ? translated(reason.characterName) : '';
    if (said === undefined || name === undefined) return reason.english;
    return reason.characterName ? fill(said, fill(name, ...reason.args)) : fill(said, ...reason.args);
  }

  // "name:line:column: reason", the GNU form, as the readers write it.
  placed(name: string, placed: PlacedReason): string {
    return `${name ? `${name}:` : ''}${placed.line}:${placed.column}: ${this.reason(placed.reason)}`;
  }

  // A load's notes, one a line: the entries it skipped, those whose value
  // is not a digit, each after its place, then how many more of each.
  entryNotes(name: string, skipped: EntryNotes, notDigits: EntryNotes): string[] {
    const lines = skipped.shown.map((e) => this.get('skippedEntry', this.placed(name, e)));
    if (skipped.more > 0) lines.push(this.get('moreSkipped', name, String(skipped.more)));
    lines.push(...notDigits.shown.map((e) => this.placed(name, e)));
    if (notDigits.more > 0) lines.push(this.get('moreNotDigits', name, String(notDigits.more)));
    return lines;
  }

  // The names of the texts the table has no English for.
  missing(): TextName[] {
    return (Object.keys(T) as TextName[]).filter((name) => this.table[keyOf(T[name])] === undefined);
  }
}

// The page's language from the browser's list: the first English or Chinese
// one; Traditional Chinese, the programs' own, when there is neither.
export function languageFrom(preferred: readonly string[]): Language {
  for (const tag of preferred) {
    const lower = tag.toLowerCase();
    if (lower === 'en' || lower.startsWith('en-')) return 'en';
    if (lower === 'zh' || lower.startsWith('zh-')) return 'zh_TW';
  }
  return 'zh_TW';
}
