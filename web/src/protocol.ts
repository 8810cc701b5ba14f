// What the page and its worker say to each other.

export interface SearchState {
  values: number[];
  givens: number[];
  steps: number;
  solutions: number;
  exhausted: boolean;
  current: number;
  progress: number;
  order: string;
  listCount: number;
  position: number;
}

export interface LoadResult {
  loaded: boolean;
  error: string;
  format: string;
  collection: boolean;
  skipped: string[];
  notDigits: string[];
  clash: string;
}

export interface OrderFigures {
  steps: number;
  solutions: number;
  firstSolutionStep: number;
  interrupted: boolean;
  exceeded: boolean;
  cap: number;
}

export type Request =
  | { op: 'init' }
  | { op: 'count'; bytes: Uint8Array }
  | { op: 'load'; bytes: Uint8Array; name: string; number: number }
  | { op: 'givens'; cells: number[] }
  | { op: 'order'; name: string }
  | { op: 'step' }
  | { op: 'back' }
  | { op: 'reset' }
  | { op: 'goto'; step: number }
  | { op: 'next' }
  | { op: 'end' }
  | { op: 'resume'; state: SearchState }
  | { op: 'compare'; order: string; givens: number[] }
  | { op: 'clash'; givens: number[] }
  | { op: 'clashing'; givens: number[] };

export interface Reply {
  id: number;
  ok: boolean;
  error?: string;
  cancelled?: boolean;
  state?: SearchState;
  value?: unknown;
}

export interface Progress {
  id: number;
  progress: number;
  steps: number;
}

export interface OrderEntry {
  name: string; // on a command line and in a link
  text: string; // the desktop program's text, in its source language
  english: string;
}

export interface Startup {
  ready: true;
  orders: OrderEntry[];
  colours: { given: string; placed: string };
}
