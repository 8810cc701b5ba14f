// The search map on a canvas: the tree over the stretch of steps in view,
// zoomed by the wheel and moved by a drag; a click on a rectangle or along
// the timeline chooses a step, and the pointer over the timeline marks the
// step under it. Repaints wait for the next frame, however often asked.
import {
  MapTree,
  followView,
  mapLayout,
  mapNodeAt,
  nodesToCount,
  paintSearchMap,
  timelineStep,
  wholeView,
  zoomView,
  clampView,
  type MapLayout,
  type Viewport,
} from './map';

export interface MapEvents {
  stepChosen(step: number): void;
  refused(): void; // a click on a subtree whose first step is an estimate
  viewChanged(): void;
  tip(node: number): string; // the text over a rectangle
  empty(): string; // the text while there is no tree
}

export class MapView {
  tree: MapTree | null = null;
  view: Viewport = { from: 0, span: 1 };
  private step = 0;
  private pointerStep = -1;
  private frame = 0;
  private pressed: { x: number; y: number; from: number; onTimeline: boolean; dragged: boolean } | null = null;

  constructor(
    private readonly canvas: HTMLCanvasElement,
    private readonly events: MapEvents,
  ) {
    canvas.addEventListener('wheel', (e) => {
      if (!this.tree) return;
      e.preventDefault();
      this.view = zoomView(this.tree, this.view, e.deltaY < 0 ? 0.8 : 1.25, this.localX(e), this.width());
      this.repaint();
      this.events.viewChanged();
    });
    canvas.addEventListener('pointerdown', (e) => this.down(e));
    canvas.addEventListener('pointermove', (e) => this.move(e));
    canvas.addEventListener('pointerup', (e) => this.up(e));
    canvas.addEventListener('pointerleave', () => {
      if (!this.pressed && this.pointerStep >= 0) {
        this.pointerStep = -1;
        this.repaint();
      }
    });
    new ResizeObserver(() => {
      this.repaint();
      this.events.viewChanged();
    }).observe(canvas);
  }

  setTree(tree: MapTree | null) {
    this.tree = tree;
    if (tree) this.view = wholeView(tree);
    this.repaint();
  }

  // Zooms about the middle of the map.
  zoomBy(factor: number) {
    if (!this.tree) return;
    this.view = zoomView(this.tree, this.view, factor, this.width() / 2, this.width());
    this.repaint();
    this.events.viewChanged();
  }

  // Where the search stands; the stretch in view moves to keep it there.
  setStep(step: number) {
    this.step = step;
    if (this.tree) this.view = followView(this.tree, this.view, step);
    this.repaint();
  }

  width(): number {
    return this.canvas.clientWidth;
  }
  layout(): MapLayout | null {
    return this.tree ? mapLayout(this.canvas.clientWidth, this.canvas.clientHeight, this.tree, this.view) : null;
  }
  toCount(): number[] {
    const layout = this.layout();
    return this.tree && layout ? nodesToCount(this.tree, this.view, layout, this.step) : [];
  }

  repaint() {
    if (this.frame) return;
    this.frame = requestAnimationFrame(() => {
      this.frame = 0;
      this.paint();
    });
  }

  private paint() {
    const ratio = window.devicePixelRatio || 1;
    const w = this.canvas.clientWidth;
    const h = this.canvas.clientHeight;
    if (this.canvas.width !== Math.round(w * ratio) || this.canvas.height !== Math.round(h * ratio)) {
      this.canvas.width = Math.round(w * ratio);
      this.canvas.height = Math.round(h * ratio);
    }
    const g = this.canvas.getContext('2d');
    if (!g) return;
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.clearRect(0, 0, w, h);
    const layout = this.layout();
    if (!this.tree || !layout || this.tree.total <= 0) {
      g.fillStyle = 'black';
      g.font = '14px sans-serif';
      g.textAlign = 'center';
      g.textBaseline = 'middle';
      g.fillText(this.events.empty(), w / 2, h / 2);
      return;
    }
    paintSearchMap(g, this.tree, this.view, layout, this.step, this.pointerStep);
  }

  private localX(e: MouseEvent): number {
    return e.clientX - this.canvas.getBoundingClientRect().left;
  }
  private localY(e: MouseEvent): number {
    return e.clientY - this.canvas.getBoundingClientRect().top;
  }
  private onTimeline(layout: MapLayout, y: number): boolean {
    return y >= layout.timeline.y && y < layout.timeline.y + layout.timeline.h;
  }

  private down(e: PointerEvent) {
    const layout = this.layout();
    if (!this.tree || !layout || e.button !== 0) return;
    this.canvas.setPointerCapture?.(e.pointerId);
    const x = this.localX(e);
    const y = this.localY(e);
    this.pressed = { x, y, from: this.view.from, onTimeline: this.onTimeline(layout, y), dragged: false };
    if (this.pressed.onTimeline) {
      this.pointerStep = timelineStep(this.tree, layout, x);
      this.repaint();
    }
  }

  private move(e: PointerEvent) {
    const layout = this.layout();
    if (!this.tree || !layout) return;
    const x = this.localX(e);
    const y = this.localY(e);
    const pressed = this.pressed;
    if (!pressed) {
      // The rectangle's tip, and the timeline's step under the pointer.
      const node = mapNodeAt(this.tree, this.view, layout, x, y);
      this.canvas.title = node > 0 ? this.events.tip(node) : '';
      const under = this.onTimeline(layout, y) ? timelineStep(this.tree, layout, x) : -1;
      if (under !== this.pointerStep) {
        this.pointerStep = under;
        this.repaint();
      }
    } else if (pressed.onTimeline) {
      this.pointerStep = timelineStep(this.tree, layout, x);
      this.repaint();
    } else {
      if (Math.abs(x - pressed.x) + Math.abs(y - pressed.y) > 4) pressed.dragged = true;
      if (pressed.dragged) {
        this.view = clampView(this.tree, {
          span: this.view.span,
          from: pressed.from - ((x - pressed.x) / Math.max(1, this.width())) * this.view.span,
        });
        this.repaint();
      }
    }
  }

  private up(e: PointerEvent) {
    const pressed = this.pressed;
    this.pressed = null;
    const layout = this.layout();
    if (!this.tree || !layout || !pressed) return;
    const x = this.localX(e);
    if (pressed.onTimeline) {
      this.pointerStep = -1;
      this.events.stepChosen(timelineStep(this.tree, layout, x));
    } else if (!pressed.dragged) {
      const node = mapNodeAt(this.tree, this.view, layout, x, this.localY(e));
      if (node > 0) {
        const start = this.tree.nodes[node].start;
        if (this.tree.exactAt(start)) this.events.stepChosen(start);
        else this.events.refused();
      }
    } else {
      this.events.viewChanged();
    }
    this.repaint();
  }
}
