// The line under the board: why the last step did what it did, worded from
// the core's record in the page's language, as the desktop program words it.
import type { Texts } from './texts';

export enum RefusingUnit {
  Column = 0,
  Row = 1,
  Box = 2,
  LeavesNoDigit = 3,
}

export interface Refusal {
  digit: number;
  unit: RefusingUnit;
  twin: number;
}

// Why propagation forced a digit: the only digit its cell allows, or the
// only cell of a unit (rows 0..8, columns 9..17, boxes 18..26) allowing it.
export enum ForcingKind {
  OnlyDigit = 0,
  OnlyCell = 1,
}

export interface StepRecord {
  cell: number;
  before?: number;
  after?: number;
  backTo?: number;
  refused?: Refusal[];
  forcing?: { kind: ForcingKind; unit: number };
}

const kSize = 9;

function cellName(texts: Texts, index: number): string {
  return texts.get('cellName', Math.floor(index / kSize) + 1, (index % kSize) + 1);
}

// "1", "1 and 4", "2, 3 and 4".
function digitList(texts: Texts, digits: number[]): string {
  let text = String(digits[0]);
  for (let i = 1; i < digits.length; ++i)
    text += (i + 1 === digits.length ? texts.get('and') : texts.get('listComma')) + String(digits[i]);
  return text;
}

function whereItStands(texts: Texts, refusal: Refusal, digits: string, first: boolean, several: boolean): string {
  const row = Math.floor(refusal.twin / kSize) + 1;
  const column = (refusal.twin % kSize) + 1;
  switch (refusal.unit) {
    case RefusingUnit.Row:
      return first
        ? texts.get(several ? 'standsInRowMany' : 'standsInRowOne', digits, row)
        : texts.get('inRow', digits, row);
    case RefusingUnit.Column:
      return first
        ? texts.get(several ? 'standsInColumnMany' : 'standsInColumnOne', digits, column)
        : texts.get('inColumn', digits, column);
    case RefusingUnit.Box:
      return first ? texts.get(several ? 'standsInBoxMany' : 'standsInBoxOne', digits) : texts.get('inBox', digits);
    case RefusingUnit.LeavesNoDigit:
      return texts.get('leavesNoDigit', digits, cellName(texts, refusal.twin));
  }
  return '';
}

// The line for a step's record; null (no step yet) says the search has not
// begun.
export function explanationText(texts: Texts, step: StepRecord | null): string {
  if (step === null) return texts.get('notBegun');
  if (step.cell < 0) return texts.get('noCell');
  if (step.forcing && step.after) {
    const label = `(${Math.floor(step.cell / kSize) + 1},${(step.cell % kSize) + 1}) ${step.after}`;
    if (step.forcing.kind === ForcingKind.OnlyDigit) return texts.get('forcedOnlyDigit', label, cellName(texts, step.cell));
    const within = (['forcedInRow', 'forcedInColumn', 'forcedInBox'] as const)[Math.floor(step.forcing.unit / kSize)];
    return texts.get(within, label, (step.forcing.unit % kSize) + 1, step.after);
  }
  // The refusals in groups of one unit and place, in the order of their
  // first digit.
  const groups: { first: Refusal; place: number; digits: number[] }[] = [];
  for (const refusal of step.refused ?? []) {
    const place =
      refusal.unit === RefusingUnit.Row
        ? Math.floor(refusal.twin / kSize)
        : refusal.unit === RefusingUnit.Column
          ? refusal.twin % kSize
          : refusal.unit === RefusingUnit.Box
            ? -1
            : refusal.twin;
    const group = groups.find((g) => g.first.unit === refusal.unit && g.place === place);
    if (group) group.digits.push(refusal.digit);
    else groups.push({ first: refusal, place, digits: [refusal.digit] });
  }
  const refused = groups
    .map((g, i) => whereItStands(texts, g.first, digitList(texts, g.digits), i === 0, g.digits.length > 1))
    .join(texts.get('comma'));
  let text = cellName(texts, step.cell) + texts.get('colon');
  if (step.after) {
    text += texts.get('placed', step.after);
    if (refused) text += texts.get('semicolon') + refused;
    return text;
  }
  if (refused) text += refused + texts.get('semicolon');
  text +=
    step.backTo !== undefined && step.backTo >= 0
      ? texts.get('backTo', cellName(texts, step.backTo))
      : texts.get('searchOver');
  return text;
}
