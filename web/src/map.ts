// The search map's picture: the icicle of the search tree in bands, one a
// depth, over a stretch of steps; the solutions' marks under it; and the
// timeline of the whole search along the bottom. The tree is the core's,
// counted in the worker and handed over node by node; layout, hit tests and
// painting are here, as the desktop program lays them out.

export interface TreeNode {
  parent: number;
  depth: number; // the number of cells filled before the choice; -1 for the root
  cell: number;
  digit: number;
  start: number; // the step that places the digit
  width: number; // the steps of the subtree, its own step included
  solutions: number;
  firstSolution: number; // -1: none or not known
  estimated: boolean;
  firstChild: number; // -1: not counted yet
  childCount: number;
}

// The numbers of one node as the worker sends them.
export const kNodeFields = 11;

export function nodesFrom(fields: Float64Array | number[]): TreeNode[] {
  const nodes: TreeNode[] = [];
  for (let i = 0; i + kNodeFields <= fields.length; i += kNodeFields)
    nodes.push({
      parent: fields[i],
      depth: fields[i + 1],
      cell: fields[i + 2],
      digit: fields[i + 3],
      start: fields[i + 4],
      width: fields[i + 5],
      solutions: fields[i + 6],
      firstSolution: fields[i + 7],
      estimated: fields[i + 8] !== 0,
      firstChild: fields[i + 9],
      childCount: fields[i + 10],
    });
  return nodes;
}

export class MapTree {
  constructor(
    readonly nodes: TreeNode[],
    readonly listCount: number, // the cells the search fills
    readonly stepped: boolean, // taken whole by stepping: nothing more to count
  ) {}

  get total(): number {
    return this.nodes[0]?.width ?? 0;
  }
  expanded(i: number): boolean {
    return this.nodes[i].firstChild >= 0;
  }
  holds(i: number, step: number): boolean {
    const n = this.nodes[i];
    return step >= n.start && step < n.start + n.width;
  }
  canExpand(i: number): boolean {
    const n = this.nodes[i];
    return !this.stepped && !this.expanded(i) && n.depth + 1 < this.listCount && n.width > 1;
  }
  // Node i's children, counted in the worker, appended.
  adopt(i: number, children: TreeNode[]) {
    if (this.expanded(i)) return;
    this.nodes[i].firstChild = this.nodes.length;
    this.nodes[i].childCount = children.length;
    this.nodes.push(...children);
  }
  // The nodes whose subtree holds step, from depth 0 down, as far as counted.
  pathAt(step: number): number[] {
    const path: number[] = [];
    let at = 0;
    while (this.nodes.length && this.expanded(at)) {
      const n = this.nodes[at];
      let found = -1;
      for (let c = n.firstChild; c < n.firstChild + n.childCount; ++c)
        if (this.holds(c, step)) {
          found = c;
          break;
        }
      if (found < 0) break;
      path.push(found);
      at = found;
    }
    return path;
  }
  // Whether step is known exactly: no estimate on the way to it.
  exactAt(step: number): boolean {
    if (!this.nodes.length || this.nodes[0].estimated) return false;
    return this.pathAt(step).every((n) => !this.nodes[n].estimated);
  }
}

// The stretch of steps the bands show.
export interface Viewport {
  from: number;
  span: number;
}
export const stepAt = (view: Viewport, x: number, width: number) => view.from + (x / width) * view.span;
export const xOf = (view: Viewport, step: number, width: number) => ((step - view.from) / view.span) * width;

export interface Rect {
  x: number;
  y: number;
  w: number;
  h: number;
}
const contains = (r: Rect, x: number, y: number) => x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;

export const kBandHeight = 26;
export const kMarksHeight = 10;
export const kTimelineHeight = 26;

export interface MapLayout {
  width: number;
  bands: Rect;
  marks: Rect;
  timeline: Rect;
  topDepth: number; // the depth of the first band
  bandCount: number;
}

// The deepest node whose subtree covers the whole stretch shown.
function coveringDepth(tree: MapTree, view: Viewport): number {
  let at = 0;
  let depth = 0;
  for (;;) {
    if (!tree.nodes.length || !tree.expanded(at)) return depth;
    const n = tree.nodes[at];
    let next = -1;
    for (let c = n.firstChild; c < n.firstChild + n.childCount; ++c) {
      const child = tree.nodes[c];
      if (child.start <= view.from && child.start + child.width >= view.from + view.span) next = c;
    }
    if (next < 0) return depth;
    depth = tree.nodes[next].depth;
    at = next;
  }
}

export function mapLayout(width: number, height: number, tree: MapTree, view: Viewport): MapLayout {
  const timeline = { x: 0, y: height - kTimelineHeight, w: width, h: kTimelineHeight };
  const marks = { x: 0, y: timeline.y - kMarksHeight, w: width, h: kMarksHeight };
  const bands = { x: 0, y: 0, w: width, h: Math.max(0, marks.y) };
  return {
    width,
    bands,
    marks,
    timeline,
    bandCount: Math.max(1, Math.floor(bands.h / kBandHeight)),
    topDepth: coveringDepth(tree, view),
  };
}

type Visit = (node: number, left: number, right: number) => void;

// Every node in the bands, parents before their children.
function forEachShown(tree: MapTree, view: Viewport, layout: MapLayout, node: number, visit: Visit) {
  if (!tree.nodes.length || !tree.expanded(node)) return;
  const n = tree.nodes[node];
  const width = layout.bands.w;
  for (let c = n.firstChild; c < n.firstChild + n.childCount; ++c) {
    const child = tree.nodes[c];
    if (child.start + child.width < view.from || child.start > view.from + view.span) continue;
    if (child.depth >= layout.topDepth + layout.bandCount) return;
    const left = xOf(view, child.start, width);
    const right = xOf(view, child.start + child.width, width);
    if (child.depth >= layout.topDepth) visit(c, left, right);
    if (right - left >= 1) forEachShown(tree, view, layout, c, visit);
  }
}

function bandRect(layout: MapLayout, depth: number, left: number, right: number): Rect {
  const top = layout.bands.y + (depth - layout.topDepth) * kBandHeight;
  const l = Math.max(left, -2);
  return { x: layout.bands.x + l, y: top, w: Math.min(right, layout.bands.w + 2) - l, h: kBandHeight };
}

// The node whose rectangle holds the point, or -1.
export function mapNodeAt(tree: MapTree, view: Viewport, layout: MapLayout, x: number, y: number): number {
  let found = -1;
  forEachShown(tree, view, layout, 0, (node, left, right) => {
    if (contains(bandRect(layout, tree.nodes[node].depth, left, Math.max(right, left + 1)), x, y)) found = node;
  });
  return found;
}

export function mapNodeRect(tree: MapTree, view: Viewport, layout: MapLayout, node: number): Rect | null {
  let rect: Rect | null = null;
  forEachShown(tree, view, layout, 0, (n, left, right) => {
    if (n === node) rect = bandRect(layout, tree.nodes[n].depth, left, right);
  });
  return rect;
}

// The step under x on the timeline, 0 to the end of the search.
export function timelineStep(tree: MapTree, layout: MapLayout, x: number): number {
  const width = Math.max(1, layout.timeline.w - 1);
  const share = Math.min(1, Math.max(0, (x - layout.timeline.x) / width));
  return Math.round(share * tree.total);
}

export function timelineX(tree: MapTree, layout: MapLayout, step: number): number {
  if (tree.total <= 0) return layout.timeline.x;
  const width = Math.max(1, layout.timeline.w - 1);
  return layout.timeline.x + Math.round((step / tree.total) * width);
}

// The nodes in the bands at least minWidth pixels wide whose children are
// not counted yet: those on the search's path at step first, then the
// widest first.
export function nodesToCount(tree: MapTree, view: Viewport, layout: MapLayout, step: number, minWidth = 14): number[] {
  if (!tree.nodes.length) return [];
  if (tree.canExpand(0)) return [0];
  const wide: [number, number][] = [];
  forEachShown(tree, view, layout, 0, (node, left, right) => {
    const shown = Math.min(right, layout.bands.w) - Math.max(left, 0);
    if (shown >= minWidth && tree.canExpand(node) && tree.nodes[node].depth + 1 < layout.topDepth + layout.bandCount)
      wide.push([tree.holds(node, step) ? Infinity : shown, node]);
  });
  wide.sort((a, b) => b[0] - a[0]);
  return wide.map(([, node]) => node);
}

// The whole search in view, as a tree is first shown.
export function wholeView(tree: MapTree): Viewport {
  return { from: 0, span: Math.max(1, tree.total + 1) };
}

// The stretch kept within the search, at least 8 steps wide.
export function clampView(tree: MapTree, view: Viewport): Viewport {
  const total = Math.max(1, tree.total + 1);
  const span = Math.min(total, Math.max(Math.min(total, 8), view.span));
  return { span, from: Math.min(total - span, Math.max(0, view.from)) };
}

// The view zoomed by factor about x, the step under x staying under it.
export function zoomView(tree: MapTree, view: Viewport, factor: number, x: number, width: number): Viewport {
  const at = stepAt(view, x, Math.max(1, width));
  const span = view.span * factor;
  return clampView(tree, { span, from: at - (x / Math.max(1, width)) * span });
}

// The view moved, if needed, so that step stays in it.
export function followView(tree: MapTree, view: Viewport, step: number): Viewport {
  if (step >= view.from && step <= view.from + view.span) return view;
  return clampView(tree, { span: view.span, from: step - view.span / 2 });
}

export function paintSearchMap(
  g: CanvasRenderingContext2D,
  tree: MapTree,
  view: Viewport,
  layout: MapLayout,
  step: number,
  pointerStep: number,
) {
  const all = layout.timeline.y + layout.timeline.h;
  g.fillStyle = 'rgb(250,250,250)';
  g.fillRect(0, 0, layout.width, all);
  g.font = '12px sans-serif';
  g.textAlign = 'center';
  g.textBaseline = 'middle';
  const hatch = hatchPattern(g);
  forEachShown(tree, view, layout, 0, (node, left, right) => {
    const n = tree.nodes[node];
    const r = bandRect(layout, n.depth, left, Math.max(right, left + 1));
    g.fillStyle = n.start + n.width <= step ? 'rgb(170,170,170)' : 'rgb(198,219,239)';
    g.fillRect(r.x, r.y, r.w, r.h);
    if (n.estimated && hatch) {
      g.fillStyle = hatch;
      g.fillRect(r.x, r.y, r.w, r.h);
    }
    if (r.w >= 3) {
      g.strokeStyle = 'rgb(80,80,80)';
      g.lineWidth = 1;
      g.strokeRect(r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1);
    }
    const label = `(${Math.floor(n.cell / 9) + 1},${(n.cell % 9) + 1}) ${n.digit}`;
    g.fillStyle = 'black';
    if (r.w > g.measureText(label).width + 6) g.fillText(label, r.x + r.w / 2, r.y + r.h / 2);
    else if (r.w > g.measureText(String(n.digit)).width + 4) g.fillText(String(n.digit), r.x + r.w / 2, r.y + r.h / 2);
  });
  // The path the search is on, outlined from the top down to the current cell.
  g.strokeStyle = 'rgb(200,30,30)';
  g.lineWidth = 3;
  for (const node of tree.pathAt(step)) {
    const r = mapNodeRect(tree, view, layout, node);
    if (r && r.w > 0) g.strokeRect(r.x + 1.5, r.y + 1.5, Math.max(0, r.w - 3), r.h - 3);
  }
  // Solutions: each known first solution of a subtree.
  g.strokeStyle = 'rgb(0,130,0)';
  g.lineWidth = 2;
  g.beginPath();
  for (const n of tree.nodes) {
    if (n.firstSolution < 0) continue;
    const x = xOf(view, n.firstSolution, layout.marks.w);
    if (x >= 0 && x <= layout.marks.w) {
      g.moveTo(x, layout.marks.y);
      g.lineTo(x, layout.marks.y + layout.marks.h);
    }
  }
  g.stroke();
  // The timeline: the whole search, the stretch shown, where the search stands.
  const line = { x: layout.timeline.x, y: layout.timeline.y + 4, w: layout.timeline.w - 1, h: layout.timeline.h - 8 };
  g.fillStyle = 'rgb(230,230,230)';
  g.fillRect(line.x, line.y, line.w, line.h);
  g.strokeStyle = 'rgb(80,80,80)';
  g.lineWidth = 1;
  g.strokeRect(line.x + 0.5, line.y + 0.5, line.w - 1, line.h - 1);
  if (tree.total > 0) {
    const share = (s: number) => Math.min(1, Math.max(0, s / tree.total));
    const from = Math.floor(share(view.from) * line.w);
    const to = Math.floor(share(view.from + view.span) * line.w);
    g.fillStyle = 'rgb(198,219,239)';
    g.fillRect(line.x + from, line.y + 1, Math.max(1, to - from), line.h - 1);
  }
  const here = timelineX(tree, layout, step);
  g.fillStyle = 'rgba(170,170,170,0.55)';
  g.fillRect(line.x, line.y + 1, here - line.x, line.h - 1);
  g.strokeStyle = 'rgb(200,30,30)';
  g.lineWidth = 2;
  g.beginPath();
  g.moveTo(here, layout.timeline.y);
  g.lineTo(here, layout.timeline.y + layout.timeline.h);
  g.stroke();
  if (pointerStep >= 0) {
    const x = timelineX(tree, layout, pointerStep);
    g.strokeStyle = 'black';
    g.lineWidth = 1;
    g.beginPath();
    g.moveTo(x + 0.5, layout.timeline.y);
    g.lineTo(x + 0.5, layout.timeline.y + layout.timeline.h);
    g.stroke();
    const text = String(pointerStep);
    const w = g.measureText(text).width + 8;
    const h = 16;
    const bx = Math.min(Math.max(0, layout.timeline.w - w), Math.max(0, x - w / 2));
    const by = layout.timeline.y - h - 2;
    g.fillStyle = 'rgb(255,255,225)';
    g.fillRect(bx, by, w, h);
    g.strokeRect(bx + 0.5, by + 0.5, w - 1, h - 1);
    g.fillStyle = 'black';
    g.fillText(text, bx + w / 2, by + h / 2);
  }
}

// The hatching of an estimated width: diagonal lines, as the desktop's.
function hatchPattern(g: CanvasRenderingContext2D): CanvasPattern | null {
  if (typeof document === 'undefined') return null;
  const tile = document.createElement('canvas');
  tile.width = tile.height = 8;
  const t = tile.getContext('2d');
  if (!t) return null;
  t.strokeStyle = 'rgba(90,90,90,0.8)';
  t.lineWidth = 1;
  t.beginPath();
  t.moveTo(0, 8);
  t.lineTo(8, 0);
  t.stroke();
  return g.createPattern(tile, 'repeat');
}
