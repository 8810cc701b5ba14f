import { afterEach, describe, expect, it, vi } from 'vitest';
import { SearchClient, type WorkerLike } from '../src/client';
import type { Request, SearchState } from '../src/protocol';

const state = (steps: number): SearchState => ({
  values: new Array(81).fill(0),
  givens: new Array(81).fill(0),
  forced: new Array(81).fill(0),
  steps,
  solutions: 0,
  exhausted: false,
  current: 0,
  progress: 0,
  order: 'row',
  listCount: 81,
  position: 0,
});

// A worker that answers as the test tells it, and keeps what it was sent.
class FakeWorker implements WorkerLike {
  static made: FakeWorker[] = [];
  onmessage: ((event: MessageEvent) => void) | null = null;
  onerror: ((event: ErrorEvent) => void) | null = null;
  sent: { id?: number; cancel?: boolean; request?: Request }[] = [];
  terminated = false;
  constructor() {
    FakeWorker.made.push(this);
  }
  postMessage(message: unknown) {
    this.sent.push(message as { id?: number; request?: Request });
  }
  terminate() {
    this.terminated = true;
  }
  answer(data: unknown) {
    this.onmessage?.({ data } as MessageEvent);
  }
  fail(message: string) {
    this.onerror?.({ message, preventDefault() {} } as ErrorEvent);
  }
}

afterEach(() => {
  FakeWorker.made = [];
  vi.useRealTimers();
});

describe('the page side of the worker', () => {
  it('keeps the last state when the worker fails, says so, and brings a new worker back to it', async () => {
    const failures: string[] = [];
    const client: SearchClient = new SearchClient(() => new FakeWorker(), (): Request[] => [{ op: 'resume', state: client.last! }]);
    client.onFailure = (m) => failures.push(m);
    const first = FakeWorker.made[0];
    const step = client.send({ op: 'step' });
    first.answer({ id: step.id, ok: true, state: state(1) });
    await step.done;
    const jump = client.send({ op: 'goto', step: 50 });
    first.fail('out of memory');
    const reply = await jump.done;
    expect(reply.ok).toBe(false);
    expect(failures).toContain('out of memory');
    expect(client.last?.steps).toBe(1);
    expect(first.terminated).toBe(true);
    const second = FakeWorker.made[1];
    expect(second.sent.map((m) => m.request?.op)).toEqual(['resume']);
    expect(second.sent[0].request).toEqual({ op: 'resume', state: state(1) });
  });

  it('passes progress on and ends a job with its reply', async () => {
    const client = new SearchClient(() => new FakeWorker(), () => []);
    const worker = FakeWorker.made[0];
    const seen: number[] = [];
    const job = client.send({ op: 'end' }, (p) => seen.push(p.progress));
    worker.answer({ id: job.id, progress: 0.25, steps: 10 });
    worker.answer({ id: job.id, progress: 0.5, steps: 20 });
    worker.answer({ id: job.id, ok: true, state: state(93) });
    expect((await job.done).state?.steps).toBe(93);
    expect(seen).toEqual([0.25, 0.5]);
  });

  it('asks a job to stop, and ends a worker that does not hear it', async () => {
    vi.useFakeTimers();
    const client = new SearchClient(() => new FakeWorker(), () => [{ op: 'order', name: 'fc' }]);
    const worker = FakeWorker.made[0];
    const job = client.send({ op: 'end' });
    client.cancel(job, 300);
    expect(worker.sent.at(-1)).toEqual({ id: job.id, cancel: true });
    expect(worker.terminated).toBe(false);
    vi.advanceTimersByTime(300);
    const reply = await job.done;
    expect(reply.cancelled).toBe(true);
    expect(worker.terminated).toBe(true);
    expect(FakeWorker.made[1].sent.map((m) => m.request)).toEqual([{ op: 'order', name: 'fc' }]);
  });

  it('leaves a worker that heard Cancel in time', async () => {
    vi.useFakeTimers();
    const client = new SearchClient(() => new FakeWorker(), () => []);
    const worker = FakeWorker.made[0];
    const job = client.send({ op: 'next' });
    client.cancel(job, 300);
    worker.answer({ id: job.id, ok: false, cancelled: true, state: state(7) });
    vi.advanceTimersByTime(1000);
    expect((await job.done).cancelled).toBe(true);
    expect(worker.terminated).toBe(false);
    expect(FakeWorker.made).toHaveLength(1);
  });

  it('hands a text over to the worker as a copy, leaving the page its own bytes', () => {
    const client = new SearchClient(() => new FakeWorker(), () => []);
    const bytes = new TextEncoder().encode('123');
    client.send({ op: 'count', bytes });
    expect(bytes.length).toBe(3);
    expect((FakeWorker.made[0].sent[0].request as { bytes: Uint8Array }).bytes).not.toBe(bytes);
  });
});
