// Figures as the page writes them.

// The counters, as the desktop program's corner reads them.
export function counterText(steps: number, solutions: number): string {
  return `Step: ${steps} Sols: ${solutions}`;
}

// 1234567 -> "1,234,567".
export function grouped(n: number): string {
  return Math.trunc(n).toString().replace(/\B(?=(\d{3})+(?!\d))/g, ',');
}

// The step interval's bounds, as in the desktop program's options, and the
// steps + and - take within them.
export const kIntervalMin = 0;
export const kIntervalMax = 10000;
export const kFastest = 10;

export function clampInterval(ms: number): number {
  if (!Number.isFinite(ms)) return kIntervalMin;
  return Math.min(kIntervalMax, Math.max(kIntervalMin, Math.round(ms)));
}

export function faster(ms: number): number {
  return Math.max(kFastest, Math.min(kIntervalMax, Math.floor(ms / 2)));
}

export function slower(ms: number): number {
  return Math.min(kIntervalMax, Math.max(kFastest, ms * 2));
}
