import { describe, expect, it } from 'vitest';
import fs from 'node:fs';
import path from 'node:path';
import { textTable } from '../src/ts_file.js';
import { Texts } from '../src/texts';
import { explanationText, ForcingKind, RefusingUnit, type StepRecord } from '../src/explain';

const translations = path.resolve(import.meta.dirname, '../../translations');
const table = textTable(
  fs.readdirSync(translations).filter((f) => f.endsWith('_en.ts')).map((f) => fs.readFileSync(path.join(translations, f), 'utf8')),
);
const english = new Texts(table, 'en');
const chinese = new Texts(table, 'zh_TW');

// row 3, column 7 is cell 2 * 9 + 6 = 24.
const placed: StepRecord = {
  cell: 24,
  before: 0,
  after: 5,
  backTo: -1,
  refused: [
    { digit: 1, unit: RefusingUnit.Row, twin: 18 },
    { digit: 2, unit: RefusingUnit.Box, twin: 7 },
    { digit: 3, unit: RefusingUnit.Column, twin: 60 },
    { digit: 4, unit: RefusingUnit.Row, twin: 20 },
  ],
};

describe('the line about the last step', () => {
  it.each<[string, StepRecord | null, string, string]>([
    [
      'a placement after refusals, grouped by unit in the order of their first digit',
      placed,
      'row 3, column 7: 5 placed; 1 and 4 stand in row 3, 2 in the box, 3 in column 7',
      '第 3 列第 7 行：填入 5；1 和 4 已在第 3 列，2 在同一宮，3 在第 7 行',
    ],
    [
      'a withdrawal that goes back',
      { cell: 24, before: 7, after: 0, backTo: 22, refused: [{ digit: 8, unit: RefusingUnit.Row, twin: 19 }, { digit: 9, unit: RefusingUnit.Row, twin: 21 }] },
      'row 3, column 7: 8 and 9 stand in row 3; no digit left, back to row 3, column 5',
      '第 3 列第 7 行：8 和 9 已在第 3 列；沒有數字可填，回到第 3 列第 5 行',
    ],
    [
      'the withdrawal that ends the search',
      { cell: 2, before: 9, after: 0, backTo: -1, refused: [] },
      'row 1, column 3: no digit left, the search is over',
      '第 1 列第 3 行：沒有數字可填，搜尋結束',
    ],
    [
      "a digit refused by the look-ahead",
      { cell: 0, before: 0, after: 2, backTo: -1, refused: [{ digit: 1, unit: RefusingUnit.LeavesNoDigit, twin: 80 }] },
      'row 1, column 1: 2 placed; 1 leaves row 9, column 9 without a digit',
      '第 1 列第 1 行：填入 2；1 會使第 9 列第 9 行沒有數字可填',
    ],
    [
      "a digit forced as its cell's only one",
      { cell: 33, before: 0, after: 5, backTo: -1, refused: [], forcing: { kind: ForcingKind.OnlyDigit, unit: -1 } },
      '(4,7) 5: the only digit row 4, column 7 allows',
      '(4,7) 5：第 4 列第 7 行唯一可填的數字',
    ],
    [
      'a digit forced as the only cell of its box',
      { cell: 33, before: 0, after: 5, backTo: -1, refused: [], forcing: { kind: ForcingKind.OnlyCell, unit: 23 } },
      '(4,7) 5: the only cell of box 6 that allows 5',
      '(4,7) 5：第 6 宮中唯一可填 5 的格子',
    ],
    [
      'a digit forced as the only cell of its column',
      { cell: 33, before: 0, after: 5, backTo: -1, refused: [], forcing: { kind: ForcingKind.OnlyCell, unit: 15 } },
      '(4,7) 5: the only cell of column 7 that allows 5',
      '(4,7) 5：第 7 行中唯一可填 5 的格子',
    ],
    ['no step yet', null, 'The search has not begun.', '搜尋尚未開始。'],
    ['a board with nothing to fill', { cell: -1 }, 'No cell to fill.', '沒有要填的格子。'],
  ])('%s', (_, record, inEnglish, inChinese) => {
    expect(explanationText(english, record)).toBe(inEnglish);
    expect(explanationText(chinese, record)).toBe(inChinese);
  });

  it('lists three digits of one unit with commas and a last "and"', () => {
    const record: StepRecord = {
      cell: 0,
      after: 4,
      refused: [1, 2, 3].map((digit) => ({ digit, unit: RefusingUnit.Column, twin: digit * 9 })),
    };
    expect(explanationText(english, record)).toBe('row 1, column 1: 4 placed; 1, 2 and 3 stand in column 1');
  });
});
