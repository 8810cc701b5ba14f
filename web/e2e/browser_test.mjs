// The page in headless Chromium, driven as a user drives it: links, keys,
// the controls, the worker's Cancel; its counters checked against the
// terminal program's figures for the same puzzle and order.
//   node browser_test.mjs --site DIR --console PATH --chromium PATH [--shots DIR]
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { chromium } from 'playwright-core';
import { startServer } from '../scripts/serve.mjs';

const { values: options } = parseArgs({
  options: { site: { type: 'string' }, console: { type: 'string' }, chromium: { type: 'string' }, shots: { type: 'string' } },
});
const data = path.resolve(import.meta.dirname, '../../data');

// The terminal program's figures: [steps, solutions] of a count.
function consoleFigures(file, order, ...more) {
  const out = execFileSync(options.console, ['--count', '-o', order, ...more, path.join(data, file)], { encoding: 'utf8' });
  const m = /^(\d+) solutions?, (\d+) steps/m.exec(out);
  assert.ok(m, `no figures in ${out}`);
  return [Number(m[2]), Number(m[1])];
}
function lineOf(file) {
  return execFileSync(options.console, ['--convert', 'line', path.join(data, file)], { encoding: 'utf8' }).trim();
}
const counters = ([steps, solutions]) => `Step: ${steps} Sols: ${solutions}`;

let server;
let url;
let browser;

before(async () => {
  ({ server, url } = await startServer(options.site, 0));
  browser = await chromium.launch({ executablePath: options.chromium, args: ['--no-sandbox'] });
});
after(async () => {
  await browser?.close();
  server?.close();
});

async function openPage(query = '', { locale = 'en-US', viewport = { width: 1280, height: 900 } } = {}) {
  const context = await browser.newContext({ locale, viewport });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(url + query);
  await page.waitForSelector('body[data-ready=true]', { timeout: 20000 });
  await page.waitForSelector('#job', { state: 'hidden' });
  page.errors = errors;
  return page;
}
const text = (page, selector) => page.locator(selector).textContent();
async function expectCounters(page, expected) {
  await page.waitForFunction((want) => document.querySelector('#counters').textContent === want, expected, { timeout: 20000 })
    .catch(() => {});
  assert.equal(await text(page, '#counters'), expected);
}

describe('the search driven by its keys', () => {
  for (const order of ['row', 'fc', 'mrv', 'prop']) {
    it(`matches the terminal program in the ${order} order after End, Home, N and Backspace`, async () => {
      const file = 'four-solutions.txt';
      const page = await openPage(`?puzzle=${lineOf(file)}&order=${order}`);
      await expectCounters(page, 'Step: 0 Sols: 0');
      assert.equal(await page.locator('#order').inputValue(), order);
      await page.keyboard.press('End');
      await expectCounters(page, counters(consoleFigures(file, order)));
      await page.keyboard.press('Home');
      await expectCounters(page, 'Step: 0 Sols: 0');
      const first = consoleFigures(file, order, '-l', '1');
      await page.keyboard.press('n');
      await expectCounters(page, counters(first));
      await page.keyboard.press('Backspace');
      await expectCounters(page, counters([first[0] - 1, 0]));
      await page.keyboard.press('ArrowRight');
      await expectCounters(page, counters(first));
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  it('does the same from the visible controls', async () => {
    const page = await openPage();
    assert.equal(await text(page, '#name'), 'data4_6.txt');
    await page.click('#to-end');
    await expectCounters(page, counters(consoleFigures('data4_6.txt', 'row')));
    await page.click('#restart');
    await expectCounters(page, 'Step: 0 Sols: 0');
    await page.click('#step');
    await expectCounters(page, 'Step: 1 Sols: 0');
    await page.click('#step-back');
    await expectCounters(page, 'Step: 0 Sols: 0');
    await page.fill('#goto-step', '50');
    await page.click('#goto');
    await expectCounters(page, 'Step: 50 Sols: 1');
    await page.context().close();
  });

  it('animates at its interval and stops by S, by a click and at a solution', async () => {
    const page = await openPage();
    await page.fill('#interval', '10');
    await page.dispatchEvent('#interval', 'change');
    await page.check('#pause-at-solution');
    await page.locator('#board').click();
    // data4_6's first solution stands at step 50 (the console's -l 1).
    await expectCounters(page, counters(consoleFigures('data4_6.txt', 'row', '-l', '1')));
    await page.waitForSelector('body[data-timer=stopped]');
    await page.waitForTimeout(100); // would see steps taken by a timer that did not pause
    await expectCounters(page, counters(consoleFigures('data4_6.txt', 'row', '-l', '1')));
    await page.uncheck('#pause-at-solution');
    await page.keyboard.press('s');
    await page.waitForFunction(() => /Sols: 2$/.test(document.querySelector('#counters').textContent), null, { timeout: 20000 });
    await page.keyboard.press('s');
    await page.waitForSelector('body[data-timer=stopped]');
    const stopped = await text(page, '#counters');
    await page.waitForTimeout(100); // would see steps taken by a timer that did not stop
    assert.equal(await text(page, '#counters'), stopped);
    await page.locator('#board').click();
    await page.waitForFunction((was) => document.querySelector('#counters').textContent !== was, stopped);
    await page.locator('#board').click();
    await page.waitForSelector('body[data-timer=stopped]');
    const clicked = await text(page, '#counters');
    await page.waitForTimeout(100);
    assert.equal(await text(page, '#counters'), clicked);
    await page.context().close();
  });
});

describe('a link', () => {
  it('opens at its step, stopped, in its order', async () => {
    const file = 'four-solutions.txt';
    const [steps] = consoleFigures(file, 'fc', '-l', '1');
    const page = await openPage(`?puzzle=${lineOf(file)}&order=fc&step=${steps}`);
    await expectCounters(page, counters([steps, 1]));
    assert.match(await text(page, '#name'), /checking ahead/);
    await page.waitForTimeout(300);
    await expectCounters(page, counters([steps, 1]));
    await page.click('#copy-link');
    assert.match(await text(page, '#messages'), new RegExp(`order=fc&step=${steps}`));
    await page.context().close();
  });

  it('names each invalid value on the page, which still opens', async () => {
    const page = await openPage('?order=dfs&step=12a');
    const messages = await text(page, '#messages');
    assert.match(messages, /no search order dfs \(there are row, fc, mrv/);
    assert.match(messages, /step 12a is not a step number/);
    assert.equal(await text(page, '#name'), 'data4_6.txt');
    await page.context().close();
  });

  it('says so when its step is past the end, and shows the end', async () => {
    const file = 'data4_6.txt';
    const end = consoleFigures(file, 'mrv');
    const page = await openPage(`?puzzle=${lineOf(file)}&order=mrv&step=1000000`);
    await expectCounters(page, counters(end));
    assert.match(await text(page, '#messages'), /step 1,000,000 is past the end of the search \(\d+ steps\)/);
    await page.context().close();
  });

  it('with a puzzle that breaks the rule or is no puzzle says so, and shows markup as text', async () => {
    const broken = '55' + '.'.repeat(79);
    let page = await openPage(`?puzzle=${broken}`);
    assert.match(await text(page, '#messages'), /breaks the rule of Sudoku: \(link\):1:2: two 5s in row 1/);
    await page.context().close();
    page = await openPage('?puzzle=' + encodeURIComponent('<img src=x onerror="document.title=1">'));
    assert.match(await text(page, '#messages'), /cannot be read: \(link\):1:1:/);
    assert.equal(await page.locator('img').count(), 0);
    assert.notEqual(await page.title(), '1');
    await page.context().close();
  });
});

// A new puzzle with two 5s in row 1, typed in, then Escape to leave the
// editor, which the clash keeps open.
async function typeTwoFivesAndLeave(page) {
  await page.click('#new-puzzle');
  await page.waitForSelector('#undo', { state: 'visible' }); // the editor is open
  await page.locator('.cell').nth(0).click();
  await page.keyboard.press('5');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('5');
  await page.waitForFunction(() => document.querySelectorAll('.cell.clash').length === 2);
  await page.keyboard.press('Escape');
}

describe("the readers' reasons", () => {
  // Each in the page's language, in the desktop program's words.
  const pastedNotes = '3\n9,0,1\n0,0,5\n1,1,10\n';
  const noCell = '.'.repeat(40) + 'x' + '.'.repeat(40);
  for (const [locale, words] of [
    [
      'zh-TW',
      {
        linkClash: '連結中的題目違反數獨規則：(連結):1:2: 第 1 列有兩個 5',
        skipped: '(貼上的文字):2:1: 這個項目沒有指到格子：它的列 9 不在 0..8 之內；已略過',
        notDigit: '(貼上的文字):4:1: 值 10 不是 1..9 的數字',
        notACell: "(貼上的文字):1:41: 'x' 不是數字、'.' 或 '0'",
        editClash: '題目的數字違反數獨規則：第 1 列有兩個 5。',
      },
    ],
    [
      'en-US',
      {
        linkClash: "The link's puzzle breaks the rule of Sudoku: (link):1:2: two 5s in row 1",
        skipped: '(pasted text):2:1: the entry names no cell: its row 9 is outside 0..8; skipped',
        notDigit: '(pasted text):4:1: value 10 is not a digit 1..9',
        notACell: "(pasted text):1:41: 'x' is not a digit, '.' or '0'",
        editClash: 'two 5s in row 1.',
      },
    ],
  ]) {
    const messageHolds = (page, told) =>
      page.waitForFunction((t) => document.querySelector('#messages').textContent.includes(t), told, { timeout: 20000 })
        .catch(() => {});
    const expectMessage = async (page, told) => {
      await messageHolds(page, told);
      const shown = await text(page, '#messages');
      assert.ok(shown.includes(told), `${locale}: wanted ${told}, got ${shown}`);
    };

    it(`come in ${locale} for a link, a pasted text and the editor`, async () => {
      const page = await openPage(`?puzzle=${'55' + '.'.repeat(79)}`, { locale });
      await expectMessage(page, words.linkClash);
      if (options.shots) {
        fs.mkdirSync(options.shots, { recursive: true });
        await page.screenshot({ path: path.join(options.shots, `clash-${locale}.png`), fullPage: true });
      }
      for (const [pasted, told] of [
        [pastedNotes, words.skipped],
        [pastedNotes, words.notDigit],
        [noCell, words.notACell],
      ]) {
        await page.evaluate(() => (document.querySelector('#messages').textContent = ''));
        await page.fill('#puzzle-text', pasted);
        await page.click('#load-text');
        await expectMessage(page, told);
      }
      await typeTwoFivesAndLeave(page);
      await expectMessage(page, words.editClash);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

describe('the puzzle sources', () => {
  it('reads pasted text in any format, and names the error of text that is none', async () => {
    const page = await openPage();
    await page.fill('#puzzle-text', fs.readFileSync(path.join(data, 'four-solutions.ss'), 'utf8'));
    await page.click('#load-text');
    await page.waitForFunction(() => document.querySelector('#name').textContent === '(pasted text)');
    await page.keyboard.press('End');
    await expectCounters(page, counters(consoleFigures('four-solutions.ss', 'row')));
    // Megabytes of control characters: the readers' error, the board as it was.
    await page.evaluate(() => {
      document.querySelector('#puzzle-text').value = '\u0001\u0002'.repeat(3_000_000);
    });
    await page.click('#load-text');
    await page.waitForFunction(() => /is not a puzzle file/.test(document.querySelector('#messages').textContent));
    assert.match(await text(page, '#messages'), /:1:1:/);
    await expectCounters(page, counters(consoleFigures('four-solutions.ss', 'row')));
    await page.context().close();
  });

  it('pages through a collection with Page Down and Page Up, passing over what cannot be read', async () => {
    const page = await openPage();
    await page.selectOption('#samples', 'collection.txt');
    await page.waitForFunction(() => document.querySelector('#name').textContent === 'collection.txt (1/6)');
    await page.keyboard.press('PageDown');
    await page.waitForFunction(() => document.querySelector('#name').textContent === 'collection.txt (2/6)');
    await page.keyboard.press('End');
    // One of the collection's puzzles breaks the rule: the count says so with status 1.
    const second = spawnSync(options.console, ['--count', path.join(data, 'collection.txt')], { encoding: 'utf8' }).stdout;
    const m = /^2: (\d+) solutions?, (\d+) steps/m.exec(second);
    await expectCounters(page, counters([Number(m[2]), Number(m[1])]));
    await page.keyboard.press('PageUp');
    await page.waitForFunction(() => document.querySelector('#name').textContent === 'collection.txt (1/6)');
    await page.context().close();
  });

  it('takes givens typed into the board, and keeps the editor open on a clash', async () => {
    const page = await openPage();
    await typeTwoFivesAndLeave(page);
    await page.waitForFunction(() => /two 5s in row 1/.test(document.querySelector('#messages').textContent));
    await page.keyboard.press('Delete');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.querySelector('#name').textContent === '(untitled) *');
    await page.keyboard.press('ArrowRight');
    await expectCounters(page, 'Step: 1 Sols: 0');
    assert.equal(await page.locator('.cell').nth(1).textContent(), '1');
    await page.context().close();
  });
});

describe('the editor', () => {
  it('takes back and puts back its changes with Ctrl+Z, Ctrl+Y and their buttons', async () => {
    const page = await openPage();
    await page.click('#new-puzzle');
    await page.waitForSelector('#undo', { state: 'visible' }); // the editor is open
    const cell = (i) => page.locator('.cell').nth(i);
    const shows = (texts) =>
      page.waitForFunction(
        (want) => want.every((t, i) => document.querySelectorAll('.cell')[i].textContent === t),
        texts,
        { timeout: 10000 },
      );
    await cell(0).click();
    await page.keyboard.press('5');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('6');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('7');
    await shows(['5', '6', '7']);
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+z');
    await shows(['5', '', '']);
    // The cursor goes to the cell taken back, as in the desktop editor.
    await page.waitForSelector('.cell:nth-child(2).cursor');
    await page.keyboard.press('Control+y');
    await shows(['5', '6', '']);
    await page.click('#undo');
    await shows(['5', '', '']);
    await page.click('#redo');
    await shows(['5', '6', '']);
    // A change clears what could be put back.
    await page.keyboard.press('Control+z');
    await shows(['5', '', '']);
    await page.keyboard.press('9');
    await shows(['5', '9', '']);
    await page.waitForFunction(() => document.querySelector('#redo').disabled);
    await page.keyboard.press('Control+y');
    await shows(['5', '9', '']);
    // Taken back to nothing, and left: the puzzle is the one typed in.
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+z');
    await shows(['', '', '']);
    await page.waitForFunction(() => document.querySelector('#undo').disabled);
    await page.keyboard.press('Control+y');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#undo', { state: 'hidden' });
    assert.equal(await cell(0).textContent(), '5');
    assert.equal(await cell(1).textContent(), '');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});

describe('saving', () => {
  const convert = (format, file, ...more) =>
    execFileSync(options.console, ['--convert', format, ...more, path.join(data, file)], { encoding: 'utf8' });
  async function saved(page, format) {
    await page.selectOption('#save-format', format);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
    const file = await download.path();
    return { name: download.suggestedFilename(), text: fs.readFileSync(file, 'utf8') };
  }

  it('downloads the puzzle in each format as the terminal program converts it', async () => {
    const page = await openPage();
    await page.selectOption('#samples', 'four-solutions.ss');
    await page.waitForFunction(() => document.querySelector('#name').textContent === 'four-solutions.ss');
    assert.equal(await page.locator('#save-format').inputValue(), 'ss');
    for (const [format, name] of [
      ['ss', 'four-solutions.ss'],
      ['line', 'four-solutions.txt'],
      ['grid', 'four-solutions.sdk'],
      ['native', 'four-solutions.txt'],
    ]) {
      const file = await saved(page, format);
      assert.equal(file.text, convert(format, 'four-solutions.ss'), format);
      assert.equal(file.name, name);
    }
    await page.context().close();
  });

  it('names a collection puzzle by its number, and saves the givens as edited', async () => {
    const page = await openPage();
    await page.selectOption('#samples', 'collection.txt');
    await page.waitForFunction(() => /^collection\.txt \(1\//.test(document.querySelector('#name').textContent));
    await page.keyboard.press('PageDown');
    await page.waitForFunction(() => /^collection\.txt \(2\//.test(document.querySelector('#name').textContent));
    const second = await saved(page, 'line');
    assert.equal(second.name, 'collection-2.txt');
    assert.equal(second.text, convert('line', 'collection.txt', '--puzzle', '2'));
    // An edit left open is left first, its givens saved.
    await page.keyboard.press('F2');
    await page.waitForSelector('#undo', { state: 'visible' }); // the editor is open
    const empty = await page.evaluate(() => [...document.querySelectorAll('.cell')].findIndex((c) => c.textContent === ''));
    await page.locator('.cell').nth(empty).click();
    await page.keyboard.press('Delete');
    const first = second.text.trim();
    const given = [...first].findIndex((c) => c !== '.');
    await page.locator('.cell').nth(given).click();
    await page.keyboard.press('Delete');
    const edited = await saved(page, 'line');
    assert.equal(edited.text, first.slice(0, given) + '.' + first.slice(given + 1) + '\n');
    assert.equal(await page.locator('#undo').isHidden(), true);
    await page.context().close();
  });
});

describe('the generator', () => {
  const generated = (seed, steps, order) =>
    execFileSync(options.console, ['--generate', '1', '--seed', seed, '--steps', steps, '-o', order], {
      encoding: 'utf8',
    }).trim();
  for (const [order, band, steps, seed] of [
    ['row', 0, '0..2000', '7'],
    ['mrv', 1, '2000..100000', '18446744073709551615'],
  ]) {
    it(`makes the terminal program's puzzle for seed ${seed} in the ${order} order`, async () => {
      const page = await openPage(`?order=${order}`);
      await page.click('#open-generator');
      await page.waitForSelector('#generate-length option', { state: 'attached' });
      const offered = await page.locator('#generate-length option').allTextContents();
      assert.equal(offered.length, order === 'mrv' ? 2 : 4);
      await page.selectOption('#generate-length', String(band));
      await page.fill('#generate-seed', seed);
      await page.click('#generate');
      await page.waitForFunction((s) => document.querySelector('#name').textContent.startsWith(`(generated ${s})`), seed, {
        timeout: 60000,
      });
      const shown = await page.evaluate(() =>
        [...document.querySelectorAll('.cell')].map((c) => (c.classList.contains('given') ? c.textContent : '.')).join(''),
      );
      assert.equal(shown, generated(seed, steps, order));
      await expectCounters(page, 'Step: 0 Sols: 0');
      const file = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
      assert.equal(file[0].suggestedFilename(), `generated-${seed}.txt`);
      await page.context().close();
    });
  }

  it('refuses a seed that is no number, and cancels leaving the puzzle as it was', async () => {
    // Seed 1's very long puzzle in the fc order takes the terminal program
    // half a minute: Cancel comes first.
    const page = await openPage('?order=fc');
    await page.click('#open-generator');
    await page.fill('#generate-seed', '18446744073709551616');
    await page.click('#generate');
    await page.waitForFunction(() => /between 0 and 18446744073709551615/.test(document.querySelector('#messages').textContent));
    await page.selectOption('#generate-length', '3');
    await page.fill('#generate-seed', '1');
    await page.click('#generate');
    await page.waitForSelector('#generate-job', { state: 'visible' });
    await page.click('#generate-cancel');
    await page.waitForSelector('#generate-job', { state: 'hidden' });
    assert.match(await text(page, '#name'), /^data4_6\.txt/);
    await page.keyboard.press('End');
    await expectCounters(page, counters(consoleFigures('data4_6.txt', 'fc')));
    await page.context().close();
  });
});

describe('the search map', () => {
  // Where the map stands on the screen, scrolled into view.
  async function mapBox(page) {
    await page.locator('#map-canvas').scrollIntoViewIfNeeded();
    return page.locator('#map-canvas').boundingBox();
  }
  async function openMap(page) {
    await page.click('#open-map');
    await openMapDone(page);
  }
  async function openMapDone(page) {
    await page.waitForSelector('#map[data-count=idle]', { state: 'attached', timeout: 60000 });
  }

  it('goes on a click to the first step of the subtree clicked, as the terminal program counts it', async () => {
    const file = 'four-solutions.txt';
    const line = lineOf(file);
    const page = await openPage(`?puzzle=${line}`);
    await openMap(page);
    const box = await mapBox(page);
    // The first empty cell, the row order's first choice, and the digits the
    // rule lets it take.
    const cell = line.indexOf('.');
    const r = Math.floor(cell / 9);
    const c = cell % 9;
    const seen = new Set();
    for (let i = 0; i < 81; ++i) {
      const same = Math.floor(i / 9) === r || i % 9 === c ||
        (Math.floor(i / 27) === Math.floor(r / 3) && Math.floor((i % 9) / 3) === Math.floor(c / 3));
      if (same && line[i] !== '.') seen.add(Number(line[i]));
    }
    const allowed = [1, 2, 3, 4, 5, 6, 7, 8, 9].filter((d) => !seen.has(d));
    // Each digit's subtree: one step placing it, then the search below it,
    // as the terminal program counts the puzzle with that digit given.
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'nonagrid-map-'));
    let start = 1;
    const starts = new Map();
    for (const d of allowed) {
      starts.set(d, start);
      const withDigit = line.slice(0, cell) + d + line.slice(cell + 1);
      fs.writeFileSync(path.join(dir, `d${d}.txt`), withDigit + '\n');
      const out = execFileSync(options.console, ['--count', path.join(dir, `d${d}.txt`)], { encoding: 'utf8' });
      start += 1 + Number(/(\d+) steps/.exec(out)[1]);
    }
    fs.rmSync(dir, { recursive: true });
    const total = consoleFigures(file, 'row')[0];
    assert.equal(start + 1, total + 1); // the withdrawal that ends the search
    const stepShown = async (step) => {
      await page.waitForFunction((want) => document.querySelector('#counters').textContent.startsWith(`Step: ${want} `), step, {
        timeout: 20000,
      }).catch(() => {});
      assert.match(await text(page, '#counters'), new RegExp(`^Step: ${step} `));
    };
    for (const [i, d] of allowed.entries()) {
      const end = i + 1 < allowed.length ? starts.get(allowed[i + 1]) : total;
      const middle = (starts.get(d) + end) / 2;
      await page.mouse.click(box.x + (middle / (total + 1)) * box.width, box.y + 13);
      await stepShown(starts.get(d));
      assert.equal(await page.locator('.cell').nth(cell).textContent(), String(d));
      // The line under the map is the board's: why the digit was placed.
      assert.notEqual(await text(page, '#map-explanation'), '');
      assert.equal(await text(page, '#map-explanation'), await text(page, '#explanation'));
    }
    // Along the timeline: its right end is the end of the search.
    await page.mouse.click(box.x + box.width - 1, box.y + box.height - 13);
    await stepShown(total);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  for (const order of ['fc', 'mrv', 'prop']) {
    it(`takes the ${order} order's tree by stepping it, to the terminal program's end`, async () => {
      const file = 'four-solutions.txt';
      const page = await openPage(`?puzzle=${lineOf(file)}&order=${order}`);
      await openMap(page);
      const box = await mapBox(page);
      const total = consoleFigures(file, order)[0];
      await page.mouse.click(box.x + box.width - 1, box.y + box.height - 13);
      await expectCounters(page, counters(consoleFigures(file, order)));
      // A subtree's tip names its first step; a click goes there. (In the
      // prop order the digits forced before the first choice are the
      // root's: the top band begins after them.)
      const tips = [];
      for (let share = 0.05; share < 1; share += 0.05) {
        await page.mouse.move(box.x + box.width * share, box.y + 13);
        const tip = await page.locator('#map-canvas').getAttribute('title');
        if (tip && tips.at(-1)?.tip !== tip) tips.push({ share, tip });
      }
      assert.ok(tips.length > 0, 'no subtree in the top band');
      for (const { share, tip } of [tips[0], tips.at(-1)]) {
        await page.mouse.move(box.x + box.width * share, box.y + 13);
        const m = /(\d+)\D+(\d+)/.exec(tip);
        const start = Number(m[1]);
        assert.ok(start >= 1 && start + Number(m[2]) <= total, tip);
        await page.mouse.click(box.x + box.width * share, box.y + 13);
        await page.waitForFunction((want) => document.querySelector('#counters').textContent.startsWith(`Step: ${want} `), start);
      }
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  it('refuses a click on a subtree whose first step is only estimated', async () => {
    const page = await openPage();
    await page.click('#new-puzzle');
    await page.waitForSelector('#undo', { state: 'visible' }); // the editor is open
    await page.keyboard.press('Escape');
    await page.waitForSelector('#undo', { state: 'hidden' });
    await openMap(page);
    // The note on the estimates, then why the click went nowhere.
    const estimates = await text(page, '#map-status');
    assert.notEqual(estimates, '');
    const box = await mapBox(page);
    await page.mouse.click(box.x + box.width * 0.6, box.y + 13);
    await page.waitForFunction((before) => document.querySelector('#map-status').textContent !== before, estimates);
    assert.notEqual(await text(page, '#map-status'), '');
    assert.equal(await text(page, '#counters'), 'Step: 0 Sols: 0');
    await page.context().close();
  });

  it('cancels a count, keeps what was counted, and counts on in a new worker', async () => {
    const page = await openPage(`?puzzle=${lineOf('hard-one-solution.txt')}`);
    await page.fill('#interval', '10');
    await page.dispatchEvent('#interval', 'change');
    await page.keyboard.press('s');
    await page.click('#open-map');
    // The whole search first, counted seconds long: the board animates on
    // meanwhile.
    await page.waitForSelector('#map[data-count=whole]', { state: 'attached' });
    const stepOf = () => page.evaluate(() => Number(/Step: (\d+)/.exec(document.querySelector('#counters').textContent)[1]));
    const from = await stepOf();
    await page.waitForFunction((f) => Number(/Step: (\d+)/.exec(document.querySelector('#counters').textContent)[1]) >= f + 5, from);
    assert.equal(await page.locator('#map').getAttribute('data-count'), 'whole');
    await page.keyboard.press('s');
    await page.waitForSelector('body[data-timer=stopped]');
    // Cancelled, the map says so and the search goes on.
    await page.click('#map-cancel');
    await page.waitForSelector('#map[data-count=cancelled]', { state: 'attached' });
    const stopped = await stepOf();
    await page.keyboard.press('ArrowRight');
    await expectCounters(page, `Step: ${stopped + 1} Sols: 0`);
    // Opened again, counted whole; then a subtree's count cancelled.
    await page.click('#open-map');
    await page.click('#open-map');
    await page.waitForSelector('#map[data-count=children]', { state: 'attached', timeout: 60000 });
    await page.click('#map-cancel');
    await page.waitForSelector('#map[data-count=cancelled]', { state: 'attached' });
    // The next step counts on from the tree as it was.
    await page.keyboard.press('ArrowRight');
    await page.waitForSelector('#map[data-count=children]', { state: 'attached' });
    await openMapDone(page);
    // Zoomed in by its button, about the middle, counted on; then a click
    // on a subtree the new worker counted.
    await page.click('#map-zoom-in');
    await openMapDone(page);
    const box = await mapBox(page);
    await page.mouse.move(box.x + box.width * 0.7, box.y + 26 + 13);
    const tip = await page.locator('#map-canvas').getAttribute('title');
    const m = /From step ([\d,]+)/.exec(tip ?? '');
    assert.ok(m, `no tip in ${tip}`);
    await page.mouse.click(box.x + box.width * 0.7, box.y + 26 + 13);
    await expectCounters(page, `Step: ${m[1].replace(/,/g, '')} Sols: 0`);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});

describe('long work in the worker', () => {
  const hard = lineOf('hard-one-solution.txt');

  for (const [what, key, order] of [
    ['a jump to a step, which hears Cancel between its stretches', 'goto', 'row'],
    ['the row order\'s end, counted in one call, whose worker is replaced', 'End', 'row'],
    ['the end in fc', 'End', 'fc'],
  ]) {
    it(`cancels ${what}, leaving the board as it was`, async () => {
      // Few givens: a search far too long to finish while the test looks.
      const sparse = '1' + '.'.repeat(80);
      const page = await openPage(`?puzzle=${sparse}&order=${order}&step=7`);
      await expectCounters(page, 'Step: 7 Sols: 0');
      const board = await page.locator('#board').textContent();
      if (key === 'goto') {
        await page.fill('#goto-step', '900000000000');
        await page.click('#goto');
      } else {
        await page.keyboard.press(key);
      }
      await page.waitForSelector('#job', { state: 'visible' });
      await page.click('#job-cancel');
      await page.waitForSelector('#job', { state: 'hidden' });
      await expectCounters(page, 'Step: 7 Sols: 0');
      assert.equal(await page.locator('#board').textContent(), board);
      await page.keyboard.press('ArrowRight');
      await expectCounters(page, 'Step: 8 Sols: 0');
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  it('compares the orders in a table and a bar chart', async () => {
    // Every order the terminal program compares, in its order.
    const compared = execFileSync(options.console, ['--compare', '-j', '1', path.join(data, 'hard-one-solution.txt')], { encoding: 'utf8' });
    const expected = [...compared.matchAll(/^(\w+): (\d+) solutions?, (\d+) steps, first solution at step (\d+)/gm)];
    assert.ok(expected.length >= 3, compared);
    const page = await openPage(`?puzzle=${hard}`);
    await page.click('#compare');
    await page.waitForFunction((n) => document.querySelectorAll('#compare-table tbody tr').length === n &&
      [...document.querySelectorAll('#compare-table tbody tr')].every((r) => /s$/.test(r.lastChild.textContent)), expected.length, { timeout: 90000 });
    const rows = await page.locator('#compare-table tbody tr').evaluateAll((trs) => trs.map((r) => [...r.children].map((c) => c.textContent)));
    const grouped = (s) => Number(s).toLocaleString('en-US');
    for (const [i, m] of expected.entries()) {
      assert.match(rows[i][0], new RegExp(`\\(${m[1]}\\)$`));
      assert.deepEqual(rows[i].slice(1, 4), [grouped(m[3]), grouped(m[4]), grouped(m[2])], m[1]);
    }
    const drawn = await page.locator('#compare-chart').evaluate((c) => {
      const pixels = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let bar = 0;
      for (let i = 0; i < pixels.length; i += 4) if (pixels[i] === 70 && pixels[i + 1] === 110 && pixels[i + 2] === 200) ++bar;
      return bar;
    });
    assert.ok(drawn > 100, 'the chart draws its bars');
    if (options.shots) await page.screenshot({ path: path.join(options.shots, 'comparison.png'), fullPage: true });
    await page.context().close();
  });
});

describe('how the page looks', () => {
  for (const [name, viewport, locale] of [
    ['desktop', { width: 1280, height: 900 }, 'en-US'],
    ['phone', { width: 390, height: 844 }, 'zh-TW'],
  ]) {
    it(`fits a ${name}, in the browser's language`, async () => {
      const page = await openPage(`?puzzle=${lineOf('data4_6.txt')}&step=20`, { locale, viewport });
      assert.equal(await text(page, '#to-end'), locale === 'en-US' ? 'To the end' : '搜尋到底');
      const box = await page.locator('#board').boundingBox();
      assert.ok(box.x >= 0 && box.x + box.width <= viewport.width, 'the board fits the width');
      const scrolls = await page.evaluate(() => document.documentElement.scrollWidth > window.innerWidth);
      assert.equal(scrolls, false, 'nothing sticks out sideways');
      const colours = await page.evaluate(() => {
        const cells = [...document.querySelectorAll('.cell')];
        const of = (c) => getComputedStyle(c).color;
        return { given: of(cells.find((c) => c.classList.contains('given'))), placed: of(cells.find((c) => c.textContent && !c.classList.contains('given'))) };
      });
      assert.deepEqual(colours, { given: 'rgb(240, 160, 90)', placed: 'rgb(0, 0, 255)' });
      assert.equal(await page.locator('.cell.current').count(), 1);
      if (options.shots) {
        fs.mkdirSync(options.shots, { recursive: true });
        await page.screenshot({ path: path.join(options.shots, `${name}.png`), fullPage: true });
      }
      // The map and the generator fit too.
      await page.click('#open-map');
      await page.waitForSelector('#map[data-count=idle]', { state: 'attached', timeout: 60000 });
      await page.click('#open-generator');
      const map = await page.locator('#map-canvas').boundingBox();
      assert.ok(map.width > 200 && map.x + map.width <= viewport.width, 'the map fits the width');
      assert.equal(await page.evaluate(() => document.documentElement.scrollWidth > window.innerWidth), false);
      if (options.shots) await page.screenshot({ path: path.join(options.shots, `${name}-map.png`), fullPage: true });
      await page.context().close();
    });
  }

  it('paints the digits propagation forced in a colour of their own and says why', async () => {
    // Step 16 of this search: 13 forced digits, a choice, 2 more forced.
    const puzzle = '..75.9.81.318.......54.1.79.897...32..6..............7..46..9.....243.1.6.3...82.';
    const page = await openPage(`?puzzle=${puzzle}&order=prop&step=16`);
    await expectCounters(page, 'Step: 16 Sols: 0');
    const colours = await page.evaluate(() => {
      const filled = [...document.querySelectorAll('.cell')].filter((c) => c.textContent && !c.classList.contains('given'));
      const of = (cells) => [...new Set(cells.map((c) => getComputedStyle(c).color))];
      const forced = filled.filter((c) => c.classList.contains('forced'));
      const chosen = filled.filter((c) => !c.classList.contains('forced'));
      return { forced: forced.length, chosen: chosen.length, forcedColours: of(forced), chosenColours: of(chosen) };
    });
    assert.deepEqual(colours, { forced: 15, chosen: 1, forcedColours: ['rgb(0, 158, 115)'], chosenColours: ['rgb(0, 0, 255)'] });
    // The line under the board says why the last digit was forced, as the terminal program does.
    assert.equal(await text(page, '#explanation'), '(1,2) 4: the only digit row 1, column 2 allows');
    if (options.shots) {
      fs.mkdirSync(options.shots, { recursive: true });
      await page.screenshot({ path: path.join(options.shots, 'forced.png'), fullPage: true });
    }
    await page.keyboard.press('Home');
    await expectCounters(page, 'Step: 0 Sols: 0');
    assert.equal(await page.locator('.cell.forced').count(), 0);
    await page.context().close();
  });

  it('switches its language at once', async () => {
    const page = await openPage('', { locale: 'zh-TW' });
    assert.equal(await text(page, '#step'), '下一步');
    await page.selectOption('#language', 'en');
    assert.equal(await text(page, '#step'), 'Step forward');
    await page.context().close();
  });
});
