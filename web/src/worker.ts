// The page's worker: the search itself, on the core compiled to
// WebAssembly. Quick requests are answered at once; long ones (a jump to a
// step, the next solution, the end) advance a copy of the search in
// stretches of a few milliseconds, between which the worker reads its
// messages, so that Cancel is heard and leaves the search as it was.
import createNonagridCore from '@generated/nonagrid_core.mjs';
import type { ChildFigures, EditState, OrderEntry, Progress, Reply, Request, SearchState, SubtreeFigures } from './protocol';

interface Session {
  copy(): Session;
  delete(): void;
  load(name: string, number: number): unknown;
  setGivens(cells: number[]): void;
  setOrder(name: string): boolean;
  reset(): void;
  step(): void;
  stepBack(): boolean;
  advance(maxSteps: number, maxSolutions: number): void;
  goBackTo(step: number): void;
  countToEnd(): boolean;
  resumeRow(cells: number[], position: number, steps: number, solutions: number): boolean;
  state(): SearchState;
  lastStep(): unknown;
  editStart(cells: number[], cursor: number): EditState;
  edit(action: string, a: number, b: number): EditState;
  editStop(): void;
  mapWhole(depth: number, steps: number, exact: number): unknown;
  mapRestore(whole: SubtreeFigures): void;
  mapChildren(node: number, exact: number): unknown;
  mapAdopt(node: number, figures: ChildFigures[]): void;
}

interface Core {
  inputBytes: Uint8Array | null;
  jobId: number; // whose progress the core tells from within a long call
  Session: new () => Session;
  orderNames(): OrderEntry[];
  countPuzzlesInInput(): number;
  cellColours(): { given: string; placed: string };
  compareOrder(order: string, givens: number[]): unknown;
  writtenPuzzle(givens: number[], format: string): string;
  lengthBands(order: string): unknown;
  generatePuzzle(seed: string, band: number, order: string): unknown;
}

const kNoLimit = 1e19;
// How long one stretch of a long job runs before the worker looks at its
// messages again.
const kStretchMs = 30;

let core: Core;
let session: Session;
const cancelled = new Set<number>();
// Requests wait for the core to be ready, then for each other.
const ready = createNonagridCore().then(
  (module: Core) => {
    core = module;
    session = new core.Session();
    post({ ready: true, orders: core.orderNames(), colours: core.cellColours() });
  },
  (error: unknown) => {
    post({ failedToStart: String(error) });
    throw error;
  },
);
let queue: Promise<void> = ready;

function post(message: Reply | Progress | object) {
  (self as unknown as Worker).postMessage(message);
}

// Lets the messages waiting for the worker in, Cancel among them.
function yieldToMessages(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
}

// Advances search towards maxSteps / maxSolutions in stretches sized to
// about kStretchMs each. False when cancelled.
async function advanceInStretches(id: number, search: Session, maxSteps: number, maxSolutions: number) {
  let stretch = 100_000;
  for (;;) {
    const before = search.state();
    if (before.exhausted || before.steps >= maxSteps || before.solutions >= maxSolutions) return true;
    const started = performance.now();
    search.advance(Math.min(maxSteps, before.steps + stretch), maxSolutions);
    const took = performance.now() - started;
    stretch = Math.max(10_000, Math.min(1e9, Math.round(stretch * (took > 0 ? kStretchMs / took : 4))));
    const now = search.state();
    const share = maxSteps < kNoLimit && maxSteps > 0 ? Math.max(now.progress, now.steps / maxSteps) : now.progress;
    post({ id, progress: share, steps: now.steps } satisfies Progress);
    await yieldToMessages();
    if (cancelled.has(id)) return false;
  }
}

// A long job on a copy of the search, taken over when it ends.
async function longJob(id: number, work: (search: Session) => Promise<boolean>): Promise<Reply> {
  const search = session.copy();
  if (!(await work(search))) {
    search.delete();
    return { id, ok: false, cancelled: true, state: session.state() };
  }
  session.delete();
  session = search;
  return { id, ok: true, state: session.state() };
}

async function handle(id: number, request: Request): Promise<Reply> {
  const state = (): Reply => ({ id, ok: true, state: session.state(), value: session.lastStep() });
  switch (request.op) {
    case 'init':
      return { id, ok: true };
    case 'count':
      core.inputBytes = request.bytes;
      try {
        return { id, ok: true, value: core.countPuzzlesInInput() };
      } finally {
        core.inputBytes = null;
      }
    case 'load': {
      core.inputBytes = request.bytes;
      try {
        const result = session.load(request.name, request.number);
        return { id, ok: true, value: result, state: session.state() };
      } finally {
        core.inputBytes = null;
      }
    }
    case 'givens':
      session.setGivens(request.cells);
      return state();
    case 'order':
      return { id, ok: session.setOrder(request.name), state: session.state() };
    case 'step':
      session.step();
      return state();
    case 'back':
      session.stepBack();
      return state();
    case 'reset':
      session.reset();
      return state();
    case 'resume': {
      const s = request.state;
      if (!session.resumeRow(s.values, s.position, s.steps, s.solutions))
        return longJob(id, (search) => advanceInStretches(id, search, s.steps, kNoLimit));
      return state();
    }
    case 'goto': {
      const target = request.step;
      const reply = await longJob(id, async (search) => {
        if (target < search.state().steps) {
          search.goBackTo(target);
          return true;
        }
        return advanceInStretches(id, search, target, kNoLimit);
      });
      return { ...reply, value: session.lastStep() };
    }
    case 'next': {
      const reply = await longJob(id, (search) => {
        const now = search.state();
        if (now.exhausted) search.reset();
        return advanceInStretches(id, search, kNoLimit, search.state().solutions + 1);
      });
      return { ...reply, value: session.lastStep() };
    }
    case 'end': {
      const reply = await longJob(id, async (search) => {
        // The row order's end is counted, not stepped: one call, which a
        // Cancel ends by ending the worker (the page then starts another).
        if (search.countToEnd()) return true;
        return advanceInStretches(id, search, kNoLimit, kNoLimit);
      });
      return { ...reply, value: session.lastStep() };
    }
    case 'compare':
      return { id, ok: true, value: core.compareOrder(request.order, request.givens) };
    case 'save':
      return { id, ok: true, value: core.writtenPuzzle(request.givens, request.format) };
    case 'bands':
      return { id, ok: true, value: core.lengthBands(request.order) };
    case 'generate':
      // One call, told progress from within; Cancel ends the worker.
      core.jobId = id;
      return { id, ok: true, value: core.generatePuzzle(request.seed, request.band, request.order) };
    case 'editStart':
      return { id, ok: true, value: session.editStart(request.cells, request.cursor) };
    case 'edit':
      return { id, ok: true, value: session.edit(request.action, request.a ?? 0, request.b ?? 0) };
    case 'editStop':
      session.editStop();
      return { id, ok: true };
    case 'mapWhole':
      core.jobId = id;
      return { id, ok: true, value: session.mapWhole(request.depth, request.steps, request.exact) };
    case 'mapRestore':
      session.mapRestore(request.whole);
      return { id, ok: true };
    case 'mapChildren':
      core.jobId = id;
      return { id, ok: true, value: session.mapChildren(request.node, request.exact) };
    case 'mapAdopt':
      session.mapAdopt(request.node, request.figures);
      return { id, ok: true };
  }
}

self.onmessage = (event: MessageEvent) => {
  const { id, cancel, request } = event.data as { id: number; cancel?: boolean; request?: Request };
  if (cancel) {
    cancelled.add(id);
    return;
  }
  // One request at a time, in the order they came; a long job lets the
  // messages in between its stretches, and those wait behind it.
  queue = queue.then(async () => {
    try {
      post(await handle(id, request as Request));
    } catch (error) {
      post({ id, ok: false, error: error instanceof Error ? error.message : String(error) } satisfies Reply);
    } finally {
      cancelled.delete(id);
    }
  });
};
