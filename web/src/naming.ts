// The name line above the board, as the desktop program writes it:
// "collection.txt (3/6)", then " · " and the order outside the row order,
// then the mark of an edited puzzle.
export function puzzleName(name: string, number: number, total: number, orderText: string | null, mark: string): string {
  const plain = total > 1 ? `${name} (${number}/${total})` : name;
  return (orderText ? `${plain} · ${orderText}` : plain) + mark;
}
