// The page: the board, its controls and keys, the puzzle's sources, the
// link, the comparison of the orders; the search itself runs in the worker.
import './style.css';
import textTable from '@generated/texts.json';
import samples from '@generated/samples.json';
import { SearchClient, type Job, type WorkerLike } from './client';
import { Texts, languageFrom, type Language, type TextName } from './texts';
import { explanationText, type StepRecord } from './explain';
import { readLink, makeLink } from './link';
import { counterText, clampInterval, faster, slower, grouped } from './format';
import { comparisonRows, type OrderRun } from './compare';
import { puzzleName, saveFileName, kSaveFormats } from './naming';
import { MapTree, nodesFrom } from './map';
import { MapView } from './mapview';
import type {
  CountedChildren,
  EditAction,
  EditState,
  Generated,
  LengthBand,
  LoadResult,
  OrderEntry,
  OrderFigures,
  Progress,
  Reply,
  Request,
  SearchState,
  SubtreeFigures,
  WholeTree,
} from './protocol';
import {
  Chart,
  BarController,
  BarElement,
  CategoryScale,
  LogarithmicScale,
  Tooltip,
} from 'chart.js';

Chart.register(BarController, BarElement, CategoryScale, LogarithmicScale, Tooltip);

const $ = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

const storedLanguage = localStorage.getItem('nonagrid.language');
const texts = new Texts(
  textTable as Record<string, string>,
  storedLanguage === 'en' || storedLanguage === 'zh_TW' ? storedLanguage : languageFrom(navigator.languages ?? []),
);
const tr = (name: TextName, ...args: (string | number)[]) => texts.get(name, ...args);

// The orders from the core's table, each with its text.
let orderEntries: OrderEntry[] = [{ name: 'row', text: '依序', english: 'Row by row' }];
function orderText(name: string): string {
  const entry = orderEntries.find((o) => o.name === name);
  return entry ? texts.named({ context: 'Nonagrid', source: entry.text }, entry.english) : name;
}

// --- What is shown -------------------------------------------------------------

interface Source {
  bytes: Uint8Array; // the text the puzzle was read from
  name: string;
  number: number; // in a collection, from 1
  total: number;
  kind: 'file' | 'pasted' | 'link' | 'new' | 'generated';
  format: string; // the format it was read in
  seed?: string; // a generated puzzle's
}

let source: Source | null = null;
let editedGivens: number[] | null = null; // givens typed in since the load
let order = 'row';
let orders: string[] = ['row'];
let state: SearchState | null = null;
let lastStep: StepRecord | null = null;
let interval = 200;
let running = false;
let tickDeadline = 0;
let tickTimer: number | undefined;
let stepping = false; // the timer's step is under way
let editing: EditState | null = null; // the editor, as the core leaves it

const board = $('board');
const cells: HTMLDivElement[] = [];
for (let i = 0; i < 81; ++i) {
  const cell = document.createElement('div');
  cell.className = 'cell';
  const row = Math.floor(i / 9);
  const column = i % 9;
  if (column === 2 || column === 5) cell.classList.add('box-right');
  if (row === 2 || row === 5) cell.classList.add('box-bottom');
  cell.dataset.cell = String(i);
  cell.setAttribute('role', 'gridcell');
  board.appendChild(cell);
  cells.push(cell);
}
board.setAttribute('role', 'grid');
board.classList.add('aids');

function say(message: string) {
  $('messages').textContent = message;
}

function draw() {
  const values = editing ? editing.givens : (state?.values ?? new Array(81).fill(0));
  const givens = editing ? editing.givens : (state?.givens ?? new Array(81).fill(0));
  for (let i = 0; i < 81; ++i) {
    const v = values[i];
    cells[i].textContent = v > 0 ? String(v) : '';
    cells[i].classList.toggle('given', givens[i] !== 0);
    cells[i].classList.toggle('forced', !editing && state?.forced[i] === 1);
    cells[i].classList.toggle('current', !editing && state !== null && state.current === i && state.listCount > 0);
    cells[i].classList.toggle('cursor', editing !== null && editing.cursor === i);
    cells[i].classList.toggle('clash', editing !== null && editing.clashing[i] === true);
  }
  $('counters').textContent = counterText(state?.steps ?? 0, state?.solutions ?? 0);
  $('name').textContent = shownName();
  $('explanation').textContent = editing ? tr('editHint') : state ? explanationText(texts, lastStep) : '';
  $('edit-puzzle').textContent = editing ? tr('leaveEditor') : tr('editPuzzle');
  $('undo').hidden = $('redo').hidden = editing === null;
  $<HTMLButtonElement>('undo').disabled = !editing?.canUndo;
  $<HTMLButtonElement>('redo').disabled = !editing?.canRedo;
  followMap();
}

function shownName(): string {
  if (!source) return '';
  const name =
    source.kind === 'pasted'
      ? tr('pastedName')
      : source.kind === 'link'
        ? tr('linkName')
        : source.kind === 'new'
          ? tr('untitled')
          : source.kind === 'generated'
            ? tr('generatedName', source.seed ?? '')
            : source.name;
  const shownOrder = order === orders[0] ? null : orderText(order);
  return puzzleName(name, source.number, source.total, shownOrder, editedGivens !== null ? tr('edited') : '');
}

function applyTexts() {
  document.documentElement.lang = texts.language === 'en' ? 'en' : 'zh-Hant';
  for (const el of document.querySelectorAll<HTMLElement>('[data-text]')) el.textContent = tr(el.dataset.text as TextName);
  $<HTMLTextAreaElement>('puzzle-text').placeholder = tr('pasteHint');
  $<HTMLSelectElement>('language').value = texts.language;
  fillOrders();
  fillSaveFormats();
  if (!$('generator').hidden) void fillLengths();
  if (mapCounts) mapCounts.lastStep = -1; // the line under the map again, in the new language
  draw();
}

function fillOrders() {
  const select = $<HTMLSelectElement>('order');
  select.replaceChildren(
    ...orders.map((name) => {
      const option = document.createElement('option');
      option.value = name;
      option.textContent = `${orderText(name)} (${name})`;
      return option;
    }),
  );
  select.value = order;
}

// --- The worker ------------------------------------------------------------------

const makeWorker = (): WorkerLike =>
  new Worker(new URL('./worker.ts', import.meta.url), { type: 'module' }) as unknown as WorkerLike;

// What brings a worker to the puzzle and order shown.
function puzzleRequests(): Request[] {
  const steps: Request[] = [];
  if (source) steps.push({ op: 'load', bytes: source.bytes, name: source.name, number: source.number });
  if (editedGivens) steps.push({ op: 'givens', cells: editedGivens });
  steps.push({ op: 'order', name: order });
  return steps;
}

// What a new worker is told to stand where the last one stood.
function replay(): Request[] {
  const steps = puzzleRequests();
  if (state) steps.push({ op: 'resume', state });
  return steps;
}

const client = new SearchClient(makeWorker, replay);
client.onFailure = (message) => say(tr('workerFailed', message));

function take(reply: Reply) {
  if (reply.state) state = reply.state;
  if (reply.value !== undefined && reply.ok && (reply.value === null || typeof reply.value === 'object')) {
    const v = reply.value as StepRecord | null;
    if (v === null || 'cell' in v) lastStep = v;
  }
  draw();
}

// A quick request: the board follows its reply.
async function quick(request: Request): Promise<Reply> {
  const reply = await client.send(request).done;
  take(reply);
  return reply;
}

let currentJob: Job | null = null;

// A long request, with its progress bar and Cancel; the board stays as it
// is until the job is done, and as it was when it is cancelled.
async function long(request: Request, label: string): Promise<Reply> {
  stopTimer();
  const bar = $<HTMLProgressElement>('job-progress');
  bar.value = 0;
  $('job-label').textContent = label;
  const shown = setTimeout(() => ($('job').hidden = false), 150);
  const job = client.send(request, (p: Progress) => {
    bar.value = Math.min(1, Math.max(0, p.progress));
    $('job-label').textContent = tr('searchingSteps', tr('stepsSoFar', grouped(p.steps)));
  });
  currentJob = job;
  try {
    const reply = await job.done;
    take(reply);
    return reply;
  } finally {
    clearTimeout(shown);
    currentJob = null;
    $('job').hidden = true;
  }
}

$('job-cancel').addEventListener('click', () => {
  if (currentJob) client.cancel(currentJob);
});

// --- Loading -------------------------------------------------------------------

// Why a text is no puzzle, in the page's language.
function failureText(result: LoadResult, name: string): string {
  return result.failure ? texts.placed(name, result.failure) : result.error;
}

function loadWarnings(result: LoadResult, name: string): string {
  const notes = texts.entryNotes(name, result.skippedEntries, result.notDigitEntries);
  if (result.clashAt) notes.push(tr('breaksRule', texts.placed(name, result.clashAt)));
  return notes.length ? tr('loadedButNote', name, notes.join('\n')) : '';
}

// Opens puzzle number of a text; in a collection, passing over the puzzles
// that cannot be read in the direction asked.
async function open(bytes: Uint8Array, name: string, kind: Source['kind'], number = 1, direction = 1): Promise<LoadResult | null> {
  // The messages name a pasted text as its name line does, in the page's language.
  const said = kind === 'pasted' ? tr('pastedName') : name;
  stopTimer();
  const counted = await client.send({ op: 'count', bytes }).done;
  const total = Math.max(1, Number(counted.value ?? 1));
  const passed: string[] = [];
  for (let n = number; n >= 1 && n <= total; n += direction) {
    const reply = await quick({ op: 'load', bytes, name, number: n });
    const result = reply.value as LoadResult;
    if (!reply.ok) return null;
    if (result.loaded) {
      source = { bytes, name, number: n, total, kind, format: result.format };
      $<HTMLSelectElement>('save-format').value = result.format;
      editedGivens = null;
      lastStep = null;
      if (order !== 'row') await quick({ op: 'order', name: order });
      const warnings = [passed.length ? tr('skippedPuzzles', passed.join('\n')) : '', loadWarnings(result, said)];
      say(warnings.filter(Boolean).join('\n\n'));
      draw();
      return result;
    }
    if (total === 1 || !result.collection) {
      say(tr('notAPuzzle', said, failureText(result, said)));
      return result;
    }
    passed.push(failureText(result, said));
  }
  say(tr('noFurtherPuzzle', passed.join('\n')));
  return null;
}

function textBytes(text: string): Uint8Array {
  return new TextEncoder().encode(text);
}

$('load-text').addEventListener('click', () => {
  void open(textBytes($<HTMLTextAreaElement>('puzzle-text').value), '(pasted)', 'pasted');
});

async function openFile(file: File) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  await open(bytes, file.name, 'file');
}

$<HTMLInputElement>('file').addEventListener('change', (event) => {
  const file = (event.target as HTMLInputElement).files?.[0];
  if (file) void openFile(file);
});

document.addEventListener('dragover', (event) => {
  event.preventDefault();
  document.body.classList.add('dragging');
});
document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
document.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dragging');
  const file = event.dataTransfer?.files?.[0];
  if (file) void openFile(file);
});

const sampleSelect = $<HTMLSelectElement>('samples');
sampleSelect.appendChild(document.createElement('option'));
for (const name of Object.keys(samples)) {
  const option = document.createElement('option');
  option.value = name;
  option.textContent = name;
  sampleSelect.appendChild(option);
}
function sampleBytes(name: string): Uint8Array {
  const text = (samples as Record<string, string>)[name];
  return Uint8Array.from(text, (c) => c.charCodeAt(0));
}
sampleSelect.addEventListener('change', () => {
  if (sampleSelect.value) void open(sampleBytes(sampleSelect.value), sampleSelect.value, 'file');
});

async function page(direction: number) {
  if (!source || source.total <= 1 || editing) return;
  const n = source.number + direction;
  if (n < 1 || n > source.total) return;
  await open(source.bytes, source.name, source.kind, n, direction);
}

// --- Driving the search ----------------------------------------------------------

// The timer's state, for whoever reads the page: "stopped" once no step of
// it is still on its way.
function showTimer() {
  document.body.dataset.timer = running ? 'running' : stepping ? 'stopping' : 'stopped';
}

function stopTimer() {
  running = false;
  clearTimeout(tickTimer);
  showTimer();
}

function startTimer() {
  if (!state || editing) return;
  running = true;
  showTimer();
  tickDeadline = performance.now();
  schedule();
}

function schedule() {
  clearTimeout(tickTimer);
  if (!running) return;
  const pace = Math.max(10, interval);
  tickDeadline += pace;
  const now = performance.now();
  if (tickDeadline < now - pace) tickDeadline = now; // far behind: pace from now
  tickTimer = window.setTimeout(tick, Math.max(0, tickDeadline - now));
}

async function tick() {
  if (!running) return;
  if (currentJob || stepping) {
    schedule();
    return;
  }
  const before = state?.solutions ?? 0;
  stepping = true;
  try {
    await quick({ op: 'step' });
  } finally {
    stepping = false;
    showTimer();
  }
  if (!state || !running) return;
  if (state.exhausted || ($<HTMLInputElement>('pause-at-solution').checked && state.solutions > before)) {
    stopTimer();
    return;
  }
  schedule();
}

function startStop() {
  if (editing) return;
  if (running) stopTimer();
  else if (!currentJob) startTimer();
}

const commands: Record<string, () => void> = {
  'start-stop': startStop,
  step: () => !currentJob && !editing && void quick({ op: 'step' }),
  'step-back': () => !currentJob && !editing && void quick({ op: 'back' }),
  'next-solution': () => !currentJob && !editing && void long({ op: 'next' }, tr('searching')),
  'to-end': () => !currentJob && !editing && void long({ op: 'end' }, tr('searching')),
  restart: () => {
    if (currentJob || editing) return;
    stopTimer();
    void quick({ op: 'reset' });
  },
  faster: () => setIntervalMs(faster(interval)),
  slower: () => setIntervalMs(slower(interval)),
  goto: () => {
    const field = $<HTMLInputElement>('goto-step');
    field.blur(); // the keys drive the search again
    const value = field.value;
    if (!/^[0-9]+$/.test(value) || currentJob || editing) return;
    void long({ op: 'goto', step: Number(value) }, tr('searching'));
  },
  'previous-puzzle': () => void page(-1),
  'next-puzzle': () => void page(1),
  'new-puzzle': () => void newPuzzle(),
  'edit-puzzle': () => void toggleEditor(),
  'copy-link': () => void copyLink(),
  compare: () => void compare(),
  undo: () => editing && void editAction('undo'),
  redo: () => editing && void editAction('redo'),
  save: () => void save(),
  'open-generator': () => void openGenerator(),
  generate: () => void generate(),
  'generate-close': () => ($('generator').hidden = true),
  'open-map': () => toggleMap(),
};
for (const [id, run] of Object.entries(commands)) $(id).addEventListener('click', run);

function setIntervalMs(ms: number) {
  interval = clampInterval(ms);
  $<HTMLInputElement>('interval').value = String(interval);
  if (running) {
    tickDeadline = performance.now() - Math.max(10, interval);
    schedule();
  }
}
$<HTMLInputElement>('interval').addEventListener('change', (e) => {
  const field = e.target as HTMLInputElement;
  setIntervalMs(Number(field.value));
  field.blur(); // the keys drive the search again
});
$<HTMLInputElement>('view-aids').addEventListener('change', (e) =>
  board.classList.toggle('aids', (e.target as HTMLInputElement).checked),
);
$<HTMLSelectElement>('order').addEventListener('change', async (e) => {
  order = (e.target as HTMLSelectElement).value;
  stopTimer();
  lastStep = null;
  await quick({ op: 'order', name: order });
});
$<HTMLSelectElement>('language').addEventListener('change', (e) => {
  texts.language = (e.target as HTMLSelectElement).value as Language;
  localStorage.setItem('nonagrid.language', texts.language);
  applyTexts();
});

board.addEventListener('click', (event) => {
  if (editing) {
    const cell = (event.target as HTMLElement).closest<HTMLElement>('.cell');
    if (cell) void editAction('cursor', Number(cell.dataset.cell));
    return;
  }
  startStop();
});

// --- The editor ------------------------------------------------------------------

async function newPuzzle() {
  if (currentJob) return;
  stopTimer();
  const empty = new Array(81).fill(0);
  source = { bytes: textBytes('.'.repeat(81)), name: '', number: 1, total: 1, kind: 'new', format: 'line' };
  editedGivens = null;
  await quick({ op: 'load', bytes: source.bytes, name: '', number: 1 });
  await startEditor(empty);
}

async function startEditor(givens: number[]) {
  const reply = await client.send({ op: 'editStart', cells: givens, cursor: 0 }).done;
  if (reply.ok) editing = reply.value as EditState;
  draw();
}

// One action of the editor, in the core; the board shows what it left.
async function editAction(action: EditAction, a = 0, b = 0) {
  const reply = await client.send({ op: 'edit', action, a, b }).done;
  if (reply.ok && editing) editing = reply.value as EditState;
  draw();
}

async function toggleEditor() {
  if (currentJob) return;
  if (!editing) {
    if (!state) return;
    stopTimer();
    await quick({ op: 'reset' });
    await startEditor([...state!.givens]);
    return;
  }
  // The editor as it stands once every key typed so far is in.
  const reply = await client.send({ op: 'edit', action: 'cursor', a: -1 }).done;
  if (!reply.ok) return;
  const final = reply.value as EditState;
  editing = final;
  if (final.clashReason) {
    say(tr('editClash', texts.reason(final.clashReason)));
    draw();
    return;
  }
  const givens = final.givens;
  editing = null;
  await client.send({ op: 'editStop' }).done;
  const unchanged = state !== null && givens.every((v, i) => v === state!.givens[i]);
  if (!unchanged) {
    editedGivens = givens;
    lastStep = null;
    await quick({ op: 'givens', cells: givens });
  }
  say('');
  draw();
}

function editKey(event: KeyboardEvent): boolean {
  if (!editing) return false;
  const moves: Record<string, [number, number]> = {
    ArrowUp: [-1, 0],
    ArrowDown: [1, 0],
    ArrowLeft: [0, -1],
    ArrowRight: [0, 1],
  };
  if (event.ctrlKey) {
    // Ctrl+Z and Ctrl+Y take back and put back, as in the desktop editor;
    // other Ctrl keys are the commands'.
    const key = event.key.toLowerCase();
    if (key !== 'z' && key !== 'y') return false;
    void editAction(key === 'z' ? 'undo' : 'redo');
  } else if (moves[event.key]) {
    const [dr, dc] = moves[event.key];
    void editAction('move', dr, dc);
  } else if (/^[1-9]$/.test(event.key)) {
    void editAction('set', Number(event.key));
  } else if (['0', '.', ' ', 'Delete', 'Backspace'].includes(event.key)) {
    void editAction('set', 0);
  } else if (event.key === 'Escape' || event.key === 'F2') {
    void toggleEditor();
  } else {
    return true; // other keys do nothing while editing
  }
  event.preventDefault();
  return true;
}

// --- Keys --------------------------------------------------------------------------

document.addEventListener('keydown', (event) => {
  // Text typed into a field is the field's; a checkbox leaves the keys to the search.
  const target = event.target;
  if (target instanceof Element && target.closest('textarea, select, input:not([type=checkbox])')) return;
  if (event.altKey || event.metaKey) return;
  if (editKey(event)) return;
  if (event.ctrlKey) {
    if (event.key === 'g' || event.key === 'G') {
      event.preventDefault();
      $('goto-step').focus();
    }
    return;
  }
  const keys: Record<string, string> = {
    s: 'start-stop',
    S: 'start-stop',
    ArrowRight: 'step',
    Backspace: 'step-back',
    n: 'next-solution',
    N: 'next-solution',
    End: 'to-end',
    Home: 'restart',
    '+': 'faster',
    '=': 'faster',
    '-': 'slower',
    PageUp: 'previous-puzzle',
    PageDown: 'next-puzzle',
    F2: 'edit-puzzle',
  };
  const command = keys[event.key];
  if (!command) return;
  event.preventDefault();
  commands[command]();
});

$('goto-step').addEventListener('keydown', (event) => {
  if ((event as KeyboardEvent).key === 'Enter') commands.goto();
});

// --- The link ------------------------------------------------------------------

function pageBase(): string {
  return `${location.origin}${location.pathname}`;
}

async function copyLink() {
  if (!state) return;
  const line = state.givens.map((v) => (v >= 1 && v <= 9 ? String(v) : '.')).join('');
  const link = makeLink(pageBase(), line, order, state.steps);
  history.replaceState(null, '', link);
  try {
    await navigator.clipboard.writeText(link);
    say(tr('linkCopied', link));
  } catch {
    say(tr('linkToCopy', link));
  }
}

async function openLink() {
  const request = readLink(location.search, orders);
  const problems: string[] = [];
  for (const problem of request.problems)
    problems.push(
      problem.kind === 'order'
        ? tr('linkOrderUnknown', problem.value, orders.join(', '))
        : tr('linkStepInvalid', problem.value),
    );
  if (request.order) order = request.order;
  fillOrders();
  if (request.puzzle !== undefined) {
    const bytes = textBytes(request.puzzle);
    const reply = await quick({ op: 'load', bytes, name: '(link)', number: 1 });
    const result = reply.value as LoadResult;
    if (result?.loaded) {
      source = { bytes, name: '(link)', number: 1, total: 1, kind: 'link', format: result.format };
      if (result.clashAt) problems.push(tr('linkPuzzleClash', texts.placed(tr('linkName'), result.clashAt)));
      await quick({ op: 'order', name: order });
      if (request.step !== undefined && request.step > 0) {
        const done = await long({ op: 'goto', step: request.step }, tr('searching'));
        if (done.ok && state && state.steps < request.step)
          problems.push(tr('linkStepPastEnd', grouped(request.step), grouped(state.steps)));
      }
    } else {
      problems.push(tr('linkPuzzleUnreadable', result ? failureText(result, tr('linkName')) : ''));
    }
  }
  if (!source) await open(sampleBytes('data4_6.txt'), 'data4_6.txt', 'file');
  if (problems.length) say(problems.join('\n'));
  draw();
}

// --- The comparison --------------------------------------------------------------

let chart: Chart | null = null;
let comparison: { client: SearchClient; job: Job | null; cancelled: boolean } | null = null;

function showComparison(runs: OrderRun[]) {
  const rows = comparisonRows(runs, {
    waiting: tr('waiting'),
    searching: tr('searching'),
    cancelled: tr('cancelled'),
    none: tr('none'),
    partial: (n: string) => tr('partialSolutions', n),
    seconds: (s: string) => tr('seconds', s),
    order: (name: string) => `${orderText(name)} (${name})`,
  });
  const body = $('compare-table').querySelector('tbody')!;
  body.replaceChildren(
    ...rows.map((row) => {
      const tr_ = document.createElement('tr');
      for (const text of row.cells) {
        const td = document.createElement('td');
        td.textContent = text;
        tr_.appendChild(td);
      }
      return tr_;
    }),
  );
  const labels = rows.map((r) => r.cells[0]);
  const data = rows.map((r) => r.bar);
  if (!chart) {
    chart = new Chart($<HTMLCanvasElement>('compare-chart'), {
      type: 'bar',
      data: { labels, datasets: [{ label: tr('stepsLogScale'), data, backgroundColor: 'rgb(70, 110, 200)' }] },
      options: {
        animation: false,
        maintainAspectRatio: false,
        scales: { y: { type: 'logarithmic', min: 1, title: { display: true, text: tr('stepsLogScale') } } },
      },
    });
  } else {
    chart.data.labels = labels;
    chart.data.datasets[0].data = data;
    chart.data.datasets[0].label = tr('stepsLogScale');
    chart.update();
  }
}

async function compare() {
  if (!state || comparison) return;
  $('comparison').hidden = false;
  const givens = [...state.givens];
  const runs: OrderRun[] = orders.map((name) => ({ order: name, status: 'waiting' }));
  const own = new SearchClient(makeWorker, () => []);
  comparison = { client: own, job: null, cancelled: false };
  own.onFailure = (message) => say(tr('workerFailed', message));
  const bar = $<HTMLProgressElement>('compare-progress');
  bar.value = 0;
  showComparison(runs);
  for (let i = 0; i < runs.length && !comparison.cancelled; ++i) {
    runs[i].status = 'searching';
    showComparison(runs);
    const started = performance.now();
    const job = own.send({ op: 'compare', order: runs[i].order, givens });
    comparison.job = job;
    const reply = await job.done;
    if (!reply.ok) {
      for (let j = i; j < runs.length; ++j) runs[j].status = 'cancelled';
      break;
    }
    runs[i] = { order: runs[i].order, status: 'done', figures: reply.value as OrderFigures, seconds: (performance.now() - started) / 1000 };
    bar.value = (i + 1) / runs.length;
    showComparison(runs);
  }
  showComparison(runs);
  comparison = null;
  own.close();
}

$('compare-cancel').addEventListener('click', () => {
  if (!comparison) return;
  comparison.cancelled = true;
  if (comparison.job) comparison.client.cancel(comparison.job, 0);
});

// --- Saving -------------------------------------------------------------------------

const formatTexts: Record<string, TextName> = {
  line: 'lineFormat',
  grid: 'gridFormat',
  ss: 'ssFormat',
  native: 'nativeFormat',
};

function fillSaveFormats() {
  const select = $<HTMLSelectElement>('save-format');
  const chosen = select.value || source?.format || 'line';
  select.replaceChildren(
    ...kSaveFormats.map((f) => {
      const option = document.createElement('option');
      option.value = f.name;
      option.textContent = tr(formatTexts[f.name]);
      return option;
    }),
  );
  select.value = chosen;
}

// A download of the puzzle shown, written by the core's writers in the
// format chosen. The editor is left first, as the desktop program leaves it.
async function save() {
  if (!state || currentJob) return;
  if (editing) {
    await toggleEditor();
    if (editing) return;
  }
  const format = $<HTMLSelectElement>('save-format').value;
  const reply = await client.send({ op: 'save', givens: state.givens, format }).done;
  if (!reply.ok || typeof reply.value !== 'string' || !source) return;
  const unfiled = source.kind === 'generated' ? tr('generatedFile', source.seed ?? '') : tr('untitledFile');
  const name = saveFileName(
    {
      file: source.kind === 'file' ? source.name : null,
      format: source.format,
      number: source.number,
      total: source.total,
    },
    format,
    unfiled,
  );
  const url = URL.createObjectURL(new Blob([reply.value], { type: 'text/plain' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
  say(tr('saved', name));
}

// --- The generator -------------------------------------------------------------------

const lengthTexts: TextName[] = ['lengthShort', 'lengthMedium', 'lengthLong', 'lengthVeryLong'];
const kLargestSeed = 18446744073709551615n;
let generating: { client: SearchClient; job: Job | null; cancelled: boolean } | null = null;

function freshSeed(): string {
  const words = crypto.getRandomValues(new Uint32Array(2));
  return ((BigInt(words[0]) << 32n) | BigInt(words[1])).toString();
}

// The lengths the order reaches, as the desktop's generator offers them.
async function fillLengths() {
  const reply = await client.send({ op: 'bands', order }).done;
  if (!reply.ok) return;
  const bands = reply.value as LengthBand[];
  const select = $<HTMLSelectElement>('generate-length');
  const chosen = select.value;
  select.replaceChildren(
    ...bands.flatMap((band, i) => {
      if (!band.reached) return [];
      const option = document.createElement('option');
      option.value = String(i);
      option.textContent = tr(lengthTexts[i]);
      return [option];
    }),
  );
  if ([...select.options].some((o) => o.value === chosen)) select.value = chosen;
  let note = tr('lengthsInOrder', orderText(order));
  const longest = bands.filter((b) => b.reached).pop();
  if (longest && bands.some((b) => !b.reached))
    note += '\n' + tr('lengthsLeftOut', orderText(order), longest.max.toLocaleString('en'));
  $('generate-note').textContent = note;
}

async function openGenerator() {
  if (editing) return;
  $('generator').hidden = false;
  const seed = $<HTMLInputElement>('generate-seed');
  if (!seed.value) seed.value = freshSeed();
  await fillLengths();
  $('generate-length').focus();
}

// The puzzle of the seed and length, made in a worker of its own as both
// programs make it; it loads as the puzzle shown. Cancel ends that worker.
async function generate() {
  if (generating || currentJob || editing) return;
  const seedText = $<HTMLInputElement>('generate-seed').value.trim();
  if (!/^[0-9]{1,20}$/.test(seedText) || BigInt(seedText) > kLargestSeed) {
    say(tr('enterIntegerBetween', 0, kLargestSeed.toString()));
    $('generate-seed').focus();
    return;
  }
  const band = Number($<HTMLSelectElement>('generate-length').value || 0);
  stopTimer();
  const own = new SearchClient(makeWorker, () => []);
  own.onFailure = (message) => say(tr('workerFailed', message));
  generating = { client: own, job: null, cancelled: false };
  const bar = $<HTMLProgressElement>('generate-progress');
  bar.value = 0;
  $('generate-job').hidden = false;
  try {
    await own.ready();
    if (generating.cancelled) return;
    const job = own.send({ op: 'generate', seed: seedText, band, order }, (p: Progress) => {
      bar.value = Math.min(1, Math.max(0, p.progress));
    });
    generating.job = job;
    const reply = await job.done;
    if (!reply.ok) return;
    const made = reply.value as Generated;
    if (made.outcome !== 'found') {
      say(tr('generateFailed', seedText));
      return;
    }
    const line = made.givens.map((v) => (v > 0 ? String(v) : '.')).join('') + '\n';
    const loaded = await open(textBytes(line), '', 'generated');
    if (loaded?.loaded && source) {
      source.seed = seedText;
      $<HTMLInputElement>('generate-seed').value = '';
      $('generator').hidden = true;
      draw();
    }
  } finally {
    own.close();
    generating = null;
    $('generate-job').hidden = true;
  }
}

$('generate-cancel').addEventListener('click', () => {
  if (!generating) return;
  generating.cancelled = true; // before the worker started, the job is not sent
  if (generating.job) generating.client.cancel(generating.job, 0);
});

// --- The search map ---------------------------------------------------------------

// Outside the row order the tree is taken by stepping the search, each
// choice down to this depth, as long as it ends within so many steps.
const kMapSteppedDepth = 16;
const kMapSteppedSteps = 1_000_000;
// Subtrees larger than this (or than the order's own limit) are estimated,
// not counted: the page counts on one thread.
const kMapExactLimit = 400_000_000;

interface MapCounts {
  client: SearchClient;
  key: string; // the puzzle and order counted
  whole: SubtreeFigures | null; // the measured tree's root, for a new worker
  adopted: { node: number; figures: CountedChildren['figures'] }[];
  job: Job | null;
  notice: string; // why a click went nowhere, until the next press
  lastStep: number;
}
let mapCounts: MapCounts | null = null;

const mapView: MapView = new MapView($<HTMLCanvasElement>('map-canvas'), {
  stepChosen: (step) => {
    if (currentJob || editing || !state) return;
    if (mapCounts) mapCounts.notice = '';
    if (step === state.steps) return;
    void long({ op: 'goto', step }, tr('searching'));
  },
  refused: () => {
    if (!mapCounts) return;
    mapCounts.notice = tr('mapRefused');
    $('map-status').textContent = mapCounts.notice;
  },
  viewChanged: () => countNext(),
  tip: (node): string => {
    const n = mapView.tree!.nodes[node];
    return tr(n.estimated ? 'mapTipEstimated' : 'mapTip', n.start, n.width);
  },
  empty: () => (mapCounts && mapCounts.job ? tr('mapMeasuring') : state && state.listCount === 0 ? tr('mapNoCell') : ''),
});

function mapKeyOf(s: SearchState): string {
  return `${order}:${s.givens.join('')}:${s.listCount}`;
}

function mapReplay(): Request[] {
  const steps = puzzleRequests();
  if (mapCounts?.whole && mapView.tree) {
    steps.push({ op: 'mapRestore', whole: mapCounts.whole });
    for (const a of mapCounts.adopted) steps.push({ op: 'mapAdopt', node: a.node, figures: a.figures });
  }
  return steps;
}

function newMapClient(): SearchClient {
  const client = new SearchClient(makeWorker, mapReplay);
  client.onFailure = (message) => say(tr('workerFailed', message));
  return client;
}

function toggleMap() {
  const section = $('map');
  section.hidden = !section.hidden;
  if (section.hidden) {
    if (mapCounts) {
      mapCounts.client.close();
      mapCounts = null;
    }
    mapView.setTree(null);
    return;
  }
  mapCounts = {
    client: newMapClient(),
    key: '',
    whole: null,
    adopted: [],
    job: null,
    notice: '',
    lastStep: -1,
  };
  followMap();
  section.scrollIntoView({ block: 'nearest' });
}

// What the map's worker does, for whoever reads the page: "whole",
// "children", "cancelled" or "idle".
function mapCounting(what: string) {
  $('map').dataset.count = what;
}

function showMapJob(share: number | null) {
  const bar = $<HTMLProgressElement>('map-progress');
  if (share === null) bar.removeAttribute('value');
  else bar.value = share;
  bar.hidden = false;
  $('map-cancel').hidden = false;
}

function hideMapJob() {
  $('map-progress').hidden = true;
  $('map-cancel').hidden = true;
}

// Looks at the search: a new puzzle or order is counted anew, a new step
// moves the map and the line under it.
function followMap() {
  const counts = mapCounts;
  if (!counts || !state || editing) return;
  const key = mapKeyOf(state);
  if (key !== counts.key) {
    counts.key = key;
    counts.whole = null;
    counts.adopted = [];
    counts.notice = '';
    counts.lastStep = -1;
    mapView.setTree(null);
    if (counts.job) {
      // A new worker for the new puzzle: the old one is busy with the last.
      counts.client.close();
      counts.job = null;
      counts.client = newMapClient();
    }
    void countWhole(counts, key);
  }
  if (state.steps !== counts.lastStep) {
    counts.lastStep = state.steps;
    $('map-explanation').textContent = explanationText(texts, lastStep);
    mapView.setStep(state.steps);
    countNext();
  }
}

async function countWhole(counts: MapCounts, key: string) {
  for (const request of puzzleRequests()) counts.client.send(request);
  $('map-status').textContent = tr('mapMeasuring');
  mapCounting('whole');
  showMapJob(null);
  const job = counts.client.send({ op: 'mapWhole', depth: kMapSteppedDepth, steps: kMapSteppedSteps, exact: kMapExactLimit });
  counts.job = job;
  const reply = await job.done;
  if (counts.job === job) counts.job = null;
  if (mapCounts !== counts || counts.key !== key) return;
  if (!reply.ok) {
    hideMapJob();
    $('map-status').textContent = tr('mapCancelled');
    mapCounting('cancelled');
    mapView.repaint();
    return;
  }
  const whole = reply.value as WholeTree;
  counts.whole = whole.stepped ? null : whole.whole;
  mapView.setTree(new MapTree(nodesFrom(whole.nodes), state?.listCount ?? 0, whole.stepped));
  mapView.setStep(state?.steps ?? 0);
  countNext();
}

// Counts the children of the next node wide enough to show them.
function countNext() {
  const counts = mapCounts;
  const tree = mapView.tree;
  if (!counts || counts.job || !tree || $('map').hidden) return;
  const nodes = mapView.toCount();
  if (!nodes.length) {
    hideMapJob();
    mapCounting('idle');
    $('map-status').textContent = counts.notice || (tree.nodes[0]?.estimated ? tr('mapEstimates') : '');
    return;
  }
  const node = nodes[0];
  $('map-status').textContent = tr('mapCounting');
  mapCounting('children');
  showMapJob(0);
  const job = counts.client.send({ op: 'mapChildren', node, exact: kMapExactLimit }, (p: Progress) => {
    if (counts.job === job) showMapJob(Math.min(1, Math.max(0, p.progress)));
  });
  counts.job = job;
  void job.done.then((reply) => {
    if (counts.job === job) counts.job = null;
    if (mapCounts !== counts || mapView.tree !== tree) return;
    if (!reply.ok) {
      hideMapJob();
      $('map-status').textContent = tr('mapCancelled');
      mapCounting('cancelled');
      return;
    }
    const counted = reply.value as CountedChildren | null;
    if (!counted) {
      // The worker has no such node: nothing more is asked of it.
      hideMapJob();
      mapCounting('idle');
      return;
    }
    if (counted.firstChild !== tree.nodes.length) {
      // The worker's tree and the page's went apart: counted anew.
      counts.key = '';
      followMap();
      return;
    }
    tree.adopt(counted.node, nodesFrom(counted.nodes));
    counts.adopted.push({ node: counted.node, figures: counted.figures });
    mapView.repaint();
    countNext();
  });
}

// The wheel's zoom for a touch screen, about the middle of the map.
for (const [id, factor] of [
  ['map-zoom-in', 0.5],
  ['map-zoom-out', 2],
] as const)
  $(id).addEventListener('click', () => mapView.zoomBy(factor));

$('map-cancel').addEventListener('click', () => {
  if (mapCounts?.job) mapCounts.client.cancel(mapCounts.job, 0);
});
$('map-canvas').addEventListener('pointerdown', () => {
  if (mapCounts) mapCounts.notice = '';
});

// --- Start -------------------------------------------------------------------------

applyTexts();
client
  .ready()
  .then(async (startup) => {
    orderEntries = startup.orders;
    orders = orderEntries.map((o) => o.name);
    document.documentElement.style.setProperty('--given', startup.colours.given);
    document.documentElement.style.setProperty('--placed', startup.colours.placed);
    document.documentElement.style.setProperty('--forced', startup.colours.forced);
    mapView.forcedInk = startup.colours.forced;
    fillOrders();
    await openLink();
    document.body.dataset.ready = 'true';
  })
  .catch((error: unknown) => say(tr('workerFailed', String(error))));
