import { describe, expect, it } from 'vitest';
import fs from 'node:fs';
import path from 'node:path';
import { textTable } from '../src/ts_file.js';
import { Texts, type Language } from '../src/texts';
import type { EntryNotes, PlacedReason, Reason } from '../src/protocol';

const translations = path.resolve(import.meta.dirname, '../../translations');
const tsFiles = fs.readdirSync(translations).filter((f) => f.endsWith('_en.ts'));
const table = textTable(tsFiles.map((f) => fs.readFileSync(path.join(translations, f), 'utf8')));

// Written by the desktop program (desktop_reasons, a step of the CTest run):
// every code, with numbers that are 1 and that are not, with characters of
// each kind, as the desktop program says it in each language.
interface DesktopReason {
  reason: Reason;
  zh_TW: string;
  en: string;
}
const desktopFile = process.env.NONAGRID_DESKTOP_REASONS;

// A reason that names numbers, each filling the placeholder of its place.
function numbered(code: number, source: string, numbers: number[], english: string): Reason {
  return {
    code,
    numbers: [...numbers, 0, 0, 0].slice(0, 3),
    character: -1,
    english,
    text: { source, comment: '' },
    characterName: null,
    args: numbers.map(String),
  };
}

describe('a reader reason', () => {
  it.skipIf(!desktopFile).each(['zh_TW', 'en'] as Language[])(
    'reads in %s as the desktop program says it, for every code',
    (language) => {
      const said: DesktopReason[] = JSON.parse(fs.readFileSync(desktopFile!, 'utf8'));
      // Every code from the first on, none left out between.
      const codes = [...new Set(said.map((s) => s.reason.code))].sort((a, b) => a - b);
      expect(codes.length).toBeGreaterThan(0);
      expect(codes).toEqual(codes.map((_, i) => i));
      const texts = new Texts(table, language);
      for (const s of said)
        expect(texts.reason(s.reason), `code ${s.reason.code} ${JSON.stringify(s.reason.numbers)} ${s.reason.character}`).toBe(s[language]);
    },
  );

  // The core's wording of "two 3s in box 1" and of "byte 0xC3 follows the last cell".
  const twoInBox = numbered(27, '第 %2 宮有兩個 %1', [3, 1], 'two 3s in box 1');
  const byteFollows: Reason = {
    code: 6,
    numbers: [0, 0, 0],
    character: 0xc3,
    english: 'byte 0xC3 follows the last cell; a comment needs a blank before it',
    text: { source: '最後一格後面緊接著 %1；註解前面要有空白', comment: '' },
    characterName: { source: '位元組 0x%1', comment: '' },
    args: ['C3'],
  };

  it.each([
    ['zh_TW', twoInBox, '第 1 宮有兩個 3'],
    ['en', twoInBox, 'two 3s in box 1'],
    ['zh_TW', byteFollows, '最後一格後面緊接著 位元組 0xC3；註解前面要有空白'],
    ['en', byteFollows, 'byte 0xC3 follows the last cell; a comment needs a blank before it'],
  ] as [Language, Reason, string][])('in %s fills its placeholders and a character name in turn', (language, reason, shown) => {
    expect(new Texts(table, language).reason(reason)).toBe(shown);
  });

  it('falls back to the core English where the translations lack the text, in English alone', () => {
    const unknown: Reason = { ...twoInBox, text: { source: '新的理由 %1', comment: '' }, english: 'a new reason' };
    expect(new Texts(table, 'en').reason(unknown)).toBe('a new reason');
    expect(new Texts(table, 'zh_TW').reason(unknown)).toBe('新的理由 3');
  });
});

describe('a load notes', () => {
  const rowNamesNoCell = (row: number) =>
    numbered(22, '這個項目沒有指到格子：它的列 %1 不在 0..8 之內', [row], `the entry names no cell: its row ${row} is outside 0..8`);
  const at = (line: number, reason: Reason): PlacedReason => ({ line, column: 1, reason });
  const skipped: EntryNotes = { shown: [at(2, rowNamesNoCell(9)), at(3, rowNamesNoCell(12))], more: 4 };
  const notDigits: EntryNotes = {
    shown: [at(5, numbered(24, '值 %1 不是 1..9 的數字', [10], 'value 10 is not a digit 1..9'))],
    more: 0,
  };

  it.each([
    [
      'zh_TW',
      [
        'n.txt:2:1: 這個項目沒有指到格子：它的列 9 不在 0..8 之內；已略過',
        'n.txt:3:1: 這個項目沒有指到格子：它的列 12 不在 0..8 之內；已略過',
        'n.txt：另有 4 個項目沒有指到格子；已略過',
        'n.txt:5:1: 值 10 不是 1..9 的數字',
      ],
    ],
    [
      'en',
      [
        'n.txt:2:1: the entry names no cell: its row 9 is outside 0..8; skipped',
        'n.txt:3:1: the entry names no cell: its row 12 is outside 0..8; skipped',
        'n.txt: 4 more entries name no cell; skipped',
        'n.txt:5:1: value 10 is not a digit 1..9',
      ],
    ],
  ] as [Language, string[]][])('in %s: each entry after its place, then how many more', (language, lines) => {
    expect(new Texts(table, language).entryNotes('n.txt', skipped, notDigits)).toEqual(lines);
  });

  it('names no file for a text without a name', () => {
    expect(new Texts(table, 'zh_TW').placed('', at(2, rowNamesNoCell(9)))).toBe('2:1: 這個項目沒有指到格子：它的列 9 不在 0..8 之內');
  });
});
