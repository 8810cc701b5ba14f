// A link to what the page shows: ?puzzle=<81 characters>&order=mrv&step=1234.
// Reading one never fails: each value is taken or named as a problem, and
// the page opens all the same.

export interface LinkRequest {
  puzzle?: string;
  order?: string;
  step?: number;
  problems: LinkProblem[];
}

export type LinkProblem =
  | { kind: 'order'; value: string }
  | { kind: 'step'; value: string };

// The most a step may be: beyond it a double no longer counts every step.
const kLargestStep = Number.MAX_SAFE_INTEGER;

export function readLink(search: string, orders: readonly string[]): LinkRequest {
  const params = new URLSearchParams(search);
  const request: LinkRequest = { problems: [] };
  const puzzle = params.get('puzzle');
  if (puzzle !== null && puzzle !== '') request.puzzle = puzzle;
  const order = params.get('order');
  if (order !== null) {
    if (orders.includes(order)) request.order = order;
    else request.problems.push({ kind: 'order', value: order });
  }
  const step = params.get('step');
  if (step !== null) {
    const n = /^[0-9]{1,16}$/.test(step) ? Number(step) : NaN;
    if (Number.isSafeInteger(n) && n <= kLargestStep) request.step = n;
    else request.problems.push({ kind: 'step', value: step });
  }
  return request;
}

// The link for a puzzle (its 81 cells as a line), order and step, on the
// page at base (the address without its query).
export function makeLink(base: string, puzzle: string, order: string, step: number): string {
  const params = new URLSearchParams({ puzzle, order, step: String(step) });
  return `${base}?${params.toString()}`;
}
