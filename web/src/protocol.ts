// What the page and its worker say to each other.

export interface SearchState {
  values: number[];
  givens: number[];
  forced: number[]; // 1 where propagation forced the digit
  steps: number;
  solutions: number;
  exhausted: boolean;
  current: number;
  progress: number;
  order: string;
  listCount: number;
  position: number;
}

// A text of the desktop program's translations (context ReasonText) and
// its disambiguating comment.
export interface SourceText {
  source: string;
  comment: string;
}

// A reader's reason, as the core gives it for the page to say in its
// language: the text, then what fills its %1, %2, ...; a character with a
// name of its own (a blank, a byte) has its name's text fill the %1, and
// args fill the name's placeholders.
export interface Reason {
  code: number;
  numbers: number[];
  character: number;
  english: string;
  text: SourceText;
  characterName: SourceText | null;
  args: string[];
}

// Where in the text, and why.
export interface PlacedReason {
  line: number;
  column: number;
  reason: Reason;
}

// Entries a load notes: the first few and how many more.
export interface EntryNotes {
  shown: PlacedReason[];
  more: number;
}

export interface LoadResult {
  loaded: boolean;
  format: string;
  collection: boolean;
  // In English, each line in the GNU form, as the terminal program says it.
  error: string;
  skipped: string[];
  notDigits: string[];
  clash: string;
  // The same, to say in the page's language.
  failure: PlacedReason | null;
  skippedEntries: EntryNotes;
  notDigitEntries: EntryNotes;
  clashAt: PlacedReason | null;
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
  | { op: 'save'; givens: number[]; format: string }
  | { op: 'bands'; order: string }
  | { op: 'generate'; seed: string; band: number; order: string }
  | { op: 'editStart'; cells: number[]; cursor: number }
  | { op: 'edit'; action: EditAction; a?: number; b?: number }
  | { op: 'editStop' }
  | { op: 'mapWhole'; depth: number; steps: number; exact: number }
  | { op: 'mapRestore'; whole: SubtreeFigures }
  | { op: 'mapChildren'; node: number; exact: number }
  | { op: 'mapAdopt'; node: number; figures: ChildFigures[] };

export type EditAction = 'set' | 'cursor' | 'move' | 'undo' | 'redo';

// The editor as the core leaves it after each action.
export interface EditState {
  givens: number[];
  cursor: number;
  canUndo: boolean;
  canRedo: boolean;
  clashing: boolean[];
  clash: string; // in English
  clashReason: Reason | null;
}

export interface LengthBand {
  min: number;
  max: number; // -1: no upper end
  reached: boolean; // the order's searches reach it
}

export interface Generated {
  outcome: 'found' | 'budget' | 'seed';
  givens: number[];
  steps: number;
  attempts: number;
}

export interface SubtreeFigures {
  steps: number;
  solutions: number;
  firstSolutionStep: number;
  estimated: boolean;
}

export interface ChildFigures extends SubtreeFigures {
  cell: number;
  digit: number;
}

export interface WholeTree {
  stepped: boolean;
  whole: SubtreeFigures;
  nodes: Float64Array;
}

export interface CountedChildren {
  node: number;
  firstChild: number;
  figures: ChildFigures[];
  nodes: Float64Array;
}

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
  colours: { given: string; placed: string; forced: string };
}
