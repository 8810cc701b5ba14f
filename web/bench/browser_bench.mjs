// The web edition's speed, measured in headless Chromium side by side with
// the terminal program in one run (scripts/bench-web runs it):
//  - a count to the end in the page's worker against `nonagrid_console
//    --count -j 1` on the same puzzle, and the page's frames per second
//    meanwhile;
//  - the animation at an interval of 10 ms, in steps per second read off the
//    page's counter;
//  - going to step 1,000,000 of the worst case, until the board shows it.
//   node browser_bench.mjs --site DIR --console PATH --chromium PATH [--runs N]
import { execFileSync } from 'node:child_process';
import { parseArgs } from 'node:util';
import { chromium } from 'playwright-core';
import { startServer } from '../scripts/serve.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string' },
    console: { type: 'string' },
    chromium: { type: 'string' },
    runs: { type: 'string', default: '3' },
  },
});
const runs = Number(options.runs);
// The brute-force worst case of the row order: 138,414,452 steps to the end.
const worst = '..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9';
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function nativeSeconds() {
  const started = process.hrtime.bigint();
  const out = execFileSync(options.console, ['--count', '-j', '1', '-'], { input: worst, encoding: 'utf8' });
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  return { seconds, figures: out.trim() };
}

// Presses a key (or clicks a control) and waits, in the page, until the
// counters read as want says; the time between, and the frames drawn.
async function timed(page, action, want) {
  return page.evaluate(
    ({ action, want }) =>
      new Promise((resolve) => {
        const counters = document.querySelector('#counters');
        let frames = 0;
        let counting = true;
        const frame = () => {
          ++frames;
          if (counting) requestAnimationFrame(frame);
        };
        const started = performance.now();
        requestAnimationFrame(frame);
        const observer = new MutationObserver(() => {
          if (!new RegExp(want).test(counters.textContent)) return;
          counting = false;
          observer.disconnect();
          const ms = performance.now() - started;
          resolve({ ms, frames, text: counters.textContent });
        });
        observer.observe(counters, { childList: true, characterData: true, subtree: true });
        if (action.key) document.body.dispatchEvent(new KeyboardEvent('keydown', { key: action.key, bubbles: true }));
        else document.querySelector(action.click).click();
      }),
    { action, want },
  );
}

const { server, url } = await startServer(options.site, 0);
const browser = await chromium.launch({ executablePath: options.chromium, args: ['--no-sandbox'] });
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.goto(`${url}?puzzle=${worst}`);
  await page.waitForSelector('body[data-ready=true]');

  const count = [];
  for (let i = 0; i < runs; ++i) {
    await page.keyboard.press('Home');
    await page.waitForFunction(() => document.querySelector('#counters').textContent === 'Step: 0 Sols: 0');
    const native = nativeSeconds();
    const web = await timed(page, { key: 'End' }, '^Step: 138414452 Sols: 1$');
    count.push({ native: native.seconds, web: web.ms / 1000, fps: web.frames / (web.ms / 1000) });
  }
  const ratio = median(count.map((c) => c.web / c.native));
  console.log(`count to the end, worker vs one native thread: native ${median(count.map((c) => c.native)).toFixed(3)} s, ` +
    `worker ${median(count.map((c) => c.web)).toFixed(3)} s, ratio ${ratio.toFixed(2)} (goal <= 2), ` +
    `frames meanwhile ${median(count.map((c) => c.fps)).toFixed(0)}/s`);

  const rates = [];
  for (let i = 0; i < runs; ++i) {
    await page.keyboard.press('Home');
    await page.fill('#interval', '10');
    await page.dispatchEvent('#interval', 'change');
    const read = () => page.evaluate(() => [Number(/Step: (\d+)/.exec(document.querySelector('#counters').textContent)[1]), performance.now()]);
    await page.keyboard.press('s');
    await page.waitForTimeout(500);
    const [s0, t0] = await read();
    await page.waitForTimeout(3000);
    const [s1, t1] = await read();
    await page.keyboard.press('s');
    rates.push(((s1 - s0) * 1000) / (t1 - t0));
  }
  console.log(`animation at 10 ms: ${median(rates).toFixed(1)} steps/s off the page's counter (goal >= 95)`);

  const jumps = [];
  for (let i = 0; i < runs; ++i) {
    await page.keyboard.press('Home');
    await page.waitForFunction(() => document.querySelector('#counters').textContent === 'Step: 0 Sols: 0');
    await page.fill('#goto-step', '1000000');
    const jump = await timed(page, { click: '#goto' }, '^Step: 1000000 ');
    jumps.push(jump.ms);
  }
  console.log(`go to step 1,000,000 of the worst case: ${median(jumps).toFixed(0)} ms until the board shows it (goal < 1000)`);
} finally {
  await browser.close();
  server.close();
}
