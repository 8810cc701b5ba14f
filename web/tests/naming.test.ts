import { describe, expect, it } from 'vitest';
import { saveFileName } from '../src/naming';

describe('the name a saved puzzle is offered under', () => {
  it.each([
    ['a file of one puzzle keeps its name', { file: 'hard.sdk', format: 'grid', number: 1, total: 1 }, 'grid', 'hard.sdk'],
    ['in another format, the format suffix', { file: 'hard.sdk', format: 'grid', number: 1, total: 1 }, 'ss', 'hard.ss'],
    ['a collection puzzle, its number', { file: 'coll.txt', format: 'line', number: 3, total: 6 }, 'line', 'coll-3.txt'],
    ['a collection puzzle in another format', { file: 'coll.txt', format: 'line', number: 3, total: 6 }, 'grid', 'coll-3.sdk'],
    ['a file with no suffix, the format one', { file: 'puzzle', format: 'line', number: 1, total: 1 }, 'line', 'puzzle.txt'],
    ['only the last suffix goes', { file: 'a.b.ss', format: 'ss', number: 1, total: 1 }, 'native', 'a.b.txt'],
    ['a name starting with a dot is a name', { file: '.hidden', format: 'line', number: 1, total: 1 }, 'grid', '.hidden.sdk'],
    ['no file, the unfiled name', { file: null, format: 'line', number: 1, total: 1 }, 'ss', 'generated-7.ss'],
  ])('%s', (_, shown, format, name) => {
    expect(saveFileName(shown, format, 'generated-7')).toBe(name);
  });
});
