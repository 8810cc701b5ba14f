// The page's side of the worker: requests as promises, the search's last
// state kept so that the board stays as it was when the worker fails, and
// a worker that does not hear Cancel (the row order's end is one call)
// ended and replaced by a new one brought back to that state.
import type { Progress, Reply, Request, SearchState, Startup } from './protocol';

export interface WorkerLike {
  postMessage(message: unknown, transfer?: Transferable[]): void;
  terminate(): void;
  onmessage: ((event: MessageEvent) => void) | null;
  onerror: ((event: ErrorEvent) => void) | null;
}

export interface Job {
  id: number;
  done: Promise<Reply>;
}

// What brings a new worker to where the old one was: the puzzle's load,
// then the order, then the state.
export type Replay = () => Request[];

// How long a Cancel waits for the worker to hear it before ending it.
export const kCancelGraceMs = 300;

export class SearchClient {
  private worker!: WorkerLike;
  private nextId = 1;
  private pending = new Map<number, { resolve: (r: Reply) => void; progress?: (p: Progress) => void }>();
  private started!: Promise<Startup>;
  last: SearchState | null = null;
  onFailure: (message: string) => void = () => {};

  constructor(
    private readonly makeWorker: () => WorkerLike,
    private readonly replay: Replay,
  ) {
    this.start();
  }

  ready(): Promise<Startup> {
    return this.started;
  }

  private start() {
    const worker = this.makeWorker();
    this.worker = worker;
    this.started = new Promise<Startup>((resolve, reject) => {
      worker.onmessage = (event: MessageEvent) => {
        const data = event.data;
        if (data && data.ready) {
          resolve(data as Startup);
          return;
        }
        if (data && data.failedToStart) {
          reject(new Error(data.failedToStart));
          this.failAll(String(data.failedToStart));
          return;
        }
        const entry = this.pending.get(data.id);
        if (!entry) return;
        if ('progress' in data && !('ok' in data)) {
          entry.progress?.(data as Progress);
          return;
        }
        this.pending.delete(data.id);
        const reply = data as Reply;
        if (reply.state) this.last = reply.state;
        if (!reply.ok && reply.error) this.onFailure(reply.error);
        entry.resolve(reply);
      };
      worker.onerror = (event: ErrorEvent) => {
        event.preventDefault?.();
        const message = event.message || 'the worker stopped';
        reject(new Error(message));
        this.failAll(message);
      };
    });
    this.started.catch(() => {});
  }

  // Every request still waiting gets a failed reply; the worker is replaced.
  private failAll(message: string) {
    const waiting = [...this.pending.entries()];
    this.pending.clear();
    for (const [id, entry] of waiting) entry.resolve({ id, ok: false, error: message });
    this.onFailure(message);
    this.replace();
  }

  private replace() {
    this.worker.onmessage = null;
    this.worker.onerror = null;
    this.worker.terminate();
    this.start();
    const steps = this.replay();
    for (const request of steps) this.send(request);
  }

  send(request: Request, progress?: (p: Progress) => void): Job {
    const id = this.nextId++;
    const done = new Promise<Reply>((resolve) => this.pending.set(id, { resolve, progress }));
    const transfer: Transferable[] = [];
    if ('bytes' in request) {
      request.bytes = request.bytes.slice();
      transfer.push(request.bytes.buffer as ArrayBuffer);
    }
    this.worker.postMessage({ id, request }, transfer);
    return { id, done };
  }

  // Ends the worker for good; whatever waits is told it was cancelled.
  close() {
    const waiting = [...this.pending.entries()];
    this.pending.clear();
    for (const [id, entry] of waiting) entry.resolve({ id, ok: false, cancelled: true });
    this.worker.onmessage = null;
    this.worker.onerror = null;
    this.worker.terminate();
  }

  // Asks the job to stop; when the worker does not answer soon, it is
  // ended and a new one is brought back to the state before the job.
  cancel(job: Job, graceMs = kCancelGraceMs) {
    if (!this.pending.has(job.id)) return;
    this.worker.postMessage({ id: job.id, cancel: true });
    setTimeout(() => {
      const entry = this.pending.get(job.id);
      if (!entry) return;
      this.pending.delete(job.id);
      const waiting = [...this.pending.entries()];
      this.pending.clear();
      entry.resolve({ id: job.id, ok: false, cancelled: true, state: this.last ?? undefined });
      for (const [id, other] of waiting) other.resolve({ id, ok: false, cancelled: true });
      this.replace();
    }, graceMs);
  }
}
