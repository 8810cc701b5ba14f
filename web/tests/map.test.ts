import { describe, expect, it } from 'vitest';
import {
  MapTree,
  followView,
  kBandHeight,
  kMarksHeight,
  kNodeFields,
  kTimelineHeight,
  mapLayout,
  mapNodeAt,
  nodesFrom,
  nodesToCount,
  timelineStep,
  timelineX,
  wholeView,
  zoomView,
  type TreeNode,
} from '../src/map';

// A search of 21 steps over three cells: the first cell's 1 (steps 1..8,
// its children counted exactly) and 2 (steps 9..20, an estimate).
function node(fields: Partial<TreeNode>): TreeNode {
  return {
    parent: 0,
    depth: 0,
    cell: 0,
    digit: 1,
    start: 0,
    width: 1,
    solutions: 0,
    firstSolution: -1,
    estimated: false,
    firstChild: -1,
    childCount: 0,
    ...fields,
  };
}
const A = 1;
const B = 2;
const A1 = 3;
const A2 = 4;
function fixture(rootEstimated = false, stepped = false): MapTree {
  const tree = new MapTree([node({ parent: -1, depth: -1, width: 21, estimated: rootEstimated })], 3, stepped);
  tree.adopt(0, [
    node({ cell: 0, digit: 1, start: 1, width: 8, solutions: 1, firstSolution: 6 }),
    node({ cell: 0, digit: 2, start: 9, width: 12, estimated: true }),
  ]);
  tree.adopt(A, [
    node({ parent: A, depth: 1, cell: 1, digit: 3, start: 2, width: 3 }),
    node({ parent: A, depth: 1, cell: 1, digit: 4, start: 5, width: 3, solutions: 1, firstSolution: 6 }),
  ]);
  return tree;
}
// Three bands, the marks and the timeline, 210 pixels wide: the whole
// search (22 steps with its end) at 210/22 pixels a step.
const width = 210;
const height = 3 * kBandHeight + kMarksHeight + kTimelineHeight;
const xAt = (step: number) => ((step + 0.5) / 22) * width;
const bandY = (band: number) => band * kBandHeight + kBandHeight / 2;

describe('the tree of the search map', () => {
  it.each([
    [0, []],
    [1, [A]],
    [6, [A, A2]],
    [8, [A]], // the withdrawal of the cell below
    [15, [B]],
    [21, []], // past the end
  ])('at step %i is on the path %j', (step, path) => {
    expect(fixture().pathAt(step)).toEqual(path);
  });

  it('knows a step exactly only where no estimate lies on the way to it', () => {
    const tree = fixture();
    expect([3, 6, 9, 15].map((s) => tree.exactAt(s))).toEqual([true, true, false, false]);
    expect(fixture(true).exactAt(3)).toBe(false);
  });

  it('takes the nodes as the worker sends them, eleven numbers each', () => {
    const fields = [-1, -1, -1, 0, 0, 21, 2, 6, 1, 1, 2, 0, 0, 4, 7, 1, 8, 1, 6, 0, -1, 0];
    expect(kNodeFields).toBe(11);
    const [root, child] = nodesFrom(Float64Array.from(fields));
    expect(root).toMatchObject({ depth: -1, width: 21, solutions: 2, estimated: true, firstChild: 1, childCount: 2 });
    expect(child).toMatchObject({ depth: 0, cell: 4, digit: 7, start: 1, width: 8, firstSolution: 6, estimated: false });
  });
});

describe('the picture of the search map', () => {
  const tree = fixture();
  const view = wholeView(tree);
  const layout = mapLayout(width, height, tree, view);

  it('lays out the bands above the marks and the timeline', () => {
    expect(layout.bandCount).toBe(3);
    expect(layout.topDepth).toBe(0);
    expect(layout.marks.y).toBe(3 * kBandHeight);
    expect(layout.timeline.y).toBe(height - kTimelineHeight);
  });

  it.each([
    ['the first digit, in the top band', 4, 0, A],
    ['the second digit, wider', 15, 0, B],
    ['a choice below the first', 3, 1, A1],
    ['its sibling', 6, 1, A2],
    ['nothing counted below the estimate', 15, 1, -1],
    ['no band there', 3, 2, -1],
  ])('finds %s under the pointer', (_, step, band, found) => {
    expect(mapNodeAt(tree, view, layout, xAt(step), bandY(band))).toBe(found);
  });

  it('finds no node on the timeline', () => {
    expect(mapNodeAt(tree, view, layout, xAt(4), layout.timeline.y + 5)).toBe(-1);
  });

  it('reads the timeline from step 0 to the end of the search, held there beyond its ends', () => {
    expect(timelineStep(tree, layout, 0)).toBe(0);
    expect(timelineStep(tree, layout, width - 1)).toBe(21);
    expect(timelineStep(tree, layout, -50)).toBe(0);
    expect(timelineStep(tree, layout, width + 50)).toBe(21);
    for (const step of [0, 7, 13, 21]) expect(timelineStep(tree, layout, timelineX(tree, layout, step))).toBe(step);
  });

  it('counts first the node the search stands in, then the widest', () => {
    const open = new MapTree([node({ parent: -1, depth: -1, width: 21 })], 3, false);
    expect(nodesToCount(open, view, mapLayout(width, height, open, view), 0)).toEqual([0]);
    expect(nodesToCount(tree, view, layout, 6)).toEqual([A2, B, A1]);
    expect(nodesToCount(tree, view, layout, 15)).toEqual([B, A1, A2]);
  });

  it('counts nothing more of a tree taken whole, nor of a node too narrow to show', () => {
    const stepped = fixture(false, true);
    expect(nodesToCount(stepped, view, mapLayout(width, height, stepped, view), 6)).toEqual([]);
    expect(nodesToCount(tree, view, mapLayout(20, height, tree, view), 6)).toEqual([]);
  });
});

describe('the stretch of the search in view', () => {
  const tree = fixture();

  it('keeps the step under the pointer where it was as it zooms', () => {
    const view = zoomView(tree, wholeView(tree), 0.5, 105, width);
    expect(view.span).toBe(11);
    expect(view.from + (105 / width) * view.span).toBeCloseTo(11);
  });

  it('stays within the search and at least eight steps wide', () => {
    expect(zoomView(tree, wholeView(tree), 0.01, 0, width)).toEqual({ from: 0, span: 8 });
    expect(zoomView(tree, wholeView(tree), 4, 0, width)).toEqual({ from: 0, span: 22 });
    expect(zoomView(tree, { from: 14, span: 8 }, 1, width, width)).toEqual({ from: 14, span: 8 });
  });

  it('moves to keep the search in view, and only then', () => {
    expect(followView(tree, { from: 0, span: 8 }, 5)).toEqual({ from: 0, span: 8 });
    expect(followView(tree, { from: 0, span: 8 }, 12)).toEqual({ from: 8, span: 8 });
    expect(followView(tree, { from: 0, span: 8 }, 21)).toEqual({ from: 14, span: 8 });
  });

  it('starts its bands at the deepest choice that covers the whole stretch', () => {
    expect(mapLayout(width, height, tree, { from: 2, span: 2.5 }).topDepth).toBe(1);
    expect(mapLayout(width, height, tree, { from: 2, span: 6 }).topDepth).toBe(0);
  });
});
