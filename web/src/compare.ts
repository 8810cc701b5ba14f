// The comparison's table rows, as the desktop program's dialog fills them.
import { grouped } from './format';
import type { OrderFigures } from './protocol';

export interface OrderRun {
  order: string;
  status: 'waiting' | 'searching' | 'done' | 'cancelled';
  figures?: OrderFigures;
  seconds?: number;
}

export interface RowWords {
  waiting: string;
  searching: string;
  cancelled: string;
  none: string;
  // The solutions of a search cut at the cap: those of its steps up to it.
  partial: (solutions: string) => string;
  seconds: (s: string) => string;
  order: (name: string) => string;
}

export interface ComparisonRow {
  cells: [string, string, string, string, string];
  // The bar's height: the steps, or the cap for a search not ended; null
  // while not known.
  bar: number | null;
}

export function comparisonRows(runs: OrderRun[], words: RowWords): ComparisonRow[] {
  return runs.map((run) => {
    const name = words.order(run.order);
    if (run.status !== 'done' || !run.figures) {
      const word = run.status === 'searching' ? words.searching : run.status === 'cancelled' ? words.cancelled : words.waiting;
      return { cells: [name, word, '', '', ''], bar: null };
    }
    const f = run.figures;
    const exceeded = `> ${grouped(f.cap)}`;
    return {
      cells: [
        name,
        f.exceeded ? exceeded : grouped(f.steps),
        f.firstSolutionStep >= 0 ? grouped(f.firstSolutionStep) : f.exceeded ? exceeded : words.none,
        f.exceeded ? words.partial(grouped(f.solutions)) : grouped(f.solutions),
        words.seconds((run.seconds ?? 0).toFixed(2)),
      ],
      bar: Math.max(1, f.exceeded ? f.cap : f.steps),
    };
  });
}
