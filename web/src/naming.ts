// The name line above the board, as the desktop program writes it:
// "collection.txt (3/6)", then " · " and the order outside the row order,
// then the mark of an edited puzzle.
export function puzzleName(name: string, number: number, total: number, orderText: string | null, mark: string): string {
  const plain = total > 1 ? `${name} (${number}/${total})` : name;
  return (orderText ? `${plain} · ${orderText}` : plain) + mark;
}

// The formats a puzzle is saved in, as the desktop program offers them:
// the writers' name and the file name's suffix.
export const kSaveFormats = [
  { name: 'line', suffix: 'txt' },
  { name: 'grid', suffix: 'sdk' },
  { name: 'ss', suffix: 'ss' },
  { name: 'native', suffix: 'txt' },
] as const;

export interface Shown {
  file: string | null; // the file it was read from; null for a puzzle with no file
  format: string; // the format it was read in
  number: number; // in a collection, from 1
  total: number;
}

// The name a saved puzzle is offered under, as the desktop program's save
// dialog offers it: a file's own name, or coll-3.grid for the third puzzle
// of coll.grid; unfiled (the untitled or generated name) for a puzzle with
// no file. A format other than the file's takes its own suffix.
export function saveFileName(shown: Shown, format: string, unfiled: string): string {
  const suffix = kSaveFormats.find((f) => f.name === format)?.suffix ?? 'txt';
  if (shown.file === null || shown.file === '') return `${unfiled}.${suffix}`;
  const dot = shown.file.lastIndexOf('.');
  const base = dot > 0 ? shown.file.slice(0, dot) : shown.file;
  const own = dot > 0 && format === shown.format ? shown.file.slice(dot + 1) : suffix;
  return shown.total > 1 ? `${base}-${shown.number}.${own}` : `${base}.${own}`;
}
