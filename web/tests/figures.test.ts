import { describe, expect, it } from 'vitest';
import { clampInterval, counterText, faster, grouped, slower } from '../src/format';
import { comparisonRows, type OrderRun } from '../src/compare';
import { puzzleName } from '../src/naming';

describe('the counters and figures', () => {
  it('reads as the desktop corner does', () => {
    expect(counterText(0, 0)).toBe('Step: 0 Sols: 0');
    expect(counterText(264996214, 1)).toBe('Step: 264996214 Sols: 1');
  });

  it.each([
    [0, '0'],
    [999, '999'],
    [1000, '1,000'],
    [1000000000000, '1,000,000,000,000'],
  ])('groups %d as %s', (n, text) => expect(grouped(n)).toBe(text));
});

describe('the step interval', () => {
  it.each([
    [200, 100, 400],
    [10, 10, 20],
    [0, 10, 10],
    [15, 10, 30],
    [10000, 5000, 10000],
    [6000, 3000, 10000],
  ])('from %d ms, faster is %d and slower %d', (ms, quicker, slowerMs) => {
    expect(faster(ms)).toBe(quicker);
    expect(slower(ms)).toBe(slowerMs);
  });

  it.each([
    [-5, 0],
    [0, 0],
    [10000, 10000],
    [20000, 10000],
    [12.6, 13],
    [NaN, 0],
  ])('typed as %d, it is %d', (typed, taken) => expect(clampInterval(typed)).toBe(taken));
});

describe('the name line', () => {
  it.each([
    ['data4_6.txt', 1, 1, null, '', 'data4_6.txt'],
    ['collection.txt', 3, 6, null, '', 'collection.txt (3/6)'],
    ['collection.txt', 3, 6, 'Fewest candidates first', ' *', 'collection.txt (3/6) · Fewest candidates first *'],
    ['<b>x</b>', 1, 1, null, '', '<b>x</b>'],
  ])('%s %d/%d in %s', (name, number, total, order, mark, line) => {
    expect(puzzleName(name, number, total, order, mark)).toBe(line);
  });
});

describe('the comparison table', () => {
  const words = {
    waiting: 'Waiting',
    searching: 'Searching...',
    cancelled: 'Cancelled',
    none: 'None',
    partial: (n: string) => `${n}+ (found up to the cap)`,
    seconds: (s: string) => `${s} s`,
    order: (n: string) => n,
  };
  it('fills each order as it ends, an order past the cap as not ended', () => {
    const cap = 1e12;
    const runs: OrderRun[] = [
      { order: 'row', status: 'done', seconds: 1.234, figures: { steps: 138414452, solutions: 1, firstSolutionStep: 138350568, interrupted: false, exceeded: false, cap } },
      { order: 'fc', status: 'done', seconds: 0, figures: { steps: cap, solutions: 3, firstSolutionStep: -1, interrupted: false, exceeded: true, cap } },
      { order: 'mrv', status: 'done', seconds: 0.5, figures: { steps: 40, solutions: 0, firstSolutionStep: -1, interrupted: false, exceeded: false, cap } },
      { order: 'prop', status: 'searching' },
      { order: 'x', status: 'waiting' },
    ];
    const rows = comparisonRows(runs, words);
    expect(rows.map((r) => r.cells)).toEqual([
      ['row', '138,414,452', '138,350,568', '1', '1.23 s'],
      ['fc', '> 1,000,000,000,000', '> 1,000,000,000,000', '3+ (found up to the cap)', '0.00 s'],
      ['mrv', '40', 'None', '0', '0.50 s'],
      ['prop', 'Searching...', '', '', ''],
      ['x', 'Waiting', '', '', ''],
    ]);
    expect(rows.map((r) => r.bar)).toEqual([138414452, cap, 40, null, null]);
  });
});
