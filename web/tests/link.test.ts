import { describe, expect, it } from 'vitest';
import { makeLink, readLink } from '../src/link';

const orders = ['row', 'fc', 'mrv'];
const line = '42.....8.93.8726458.543.27.1.975643275..241.83421.85672.468795.598243716673915.24';

describe('reading a link', () => {
  it('takes the puzzle, the order and the step', () => {
    expect(readLink(`?puzzle=${line}&order=mrv&step=1234`, orders)).toEqual({
      puzzle: line,
      order: 'mrv',
      step: 1234,
      problems: [],
    });
  });

  it('takes nothing from an address without a query', () => {
    expect(readLink('', orders)).toEqual({ problems: [] });
  });

  it.each([
    ['?order=dfs', [{ kind: 'order', value: 'dfs' }]],
    ['?order=', [{ kind: 'order', value: '' }]],
    ['?step=-1', [{ kind: 'step', value: '-1' }]],
    ['?step=12a', [{ kind: 'step', value: '12a' }]],
    ['?step=1e6', [{ kind: 'step', value: '1e6' }]],
    ['?step=99999999999999999', [{ kind: 'step', value: '99999999999999999' }]],
    ['?order=ROW&step=', [{ kind: 'order', value: 'ROW' }, { kind: 'step', value: '' }]],
  ])('names the bad value in %s and takes the rest', (query, problems) => {
    const request = readLink(`${query}&puzzle=${line}`, orders);
    expect(request.problems).toEqual(problems);
    expect(request.puzzle).toBe(line);
  });

  it('keeps a pasted puzzle as text, markup and all, for the readers to judge', () => {
    const request = readLink('?puzzle=' + encodeURIComponent('<img src=x onerror=alert(1)>'), orders);
    expect(request.puzzle).toBe('<img src=x onerror=alert(1)>');
  });

  it('takes an order the core adds without a change here', () => {
    expect(readLink('?order=prop', [...orders, 'prop']).order).toBe('prop');
  });
});

describe('making a link', () => {
  it('reads back to what it was made from', () => {
    const link = makeLink('http://127.0.0.1:8000/', line, 'fc', 93);
    expect(link).toBe(`http://127.0.0.1:8000/?puzzle=${line}&order=fc&step=93`);
    const request = readLink(new URL(link).search, orders);
    expect(request).toEqual({ puzzle: line, order: 'fc', step: 93, problems: [] });
  });
});
