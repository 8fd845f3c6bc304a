// The whole drawing: each group of linked nodes laid out on its own (a tidy
// tree where it has no cycle, forces otherwise, or as the reader chose), its
// boxes pushed apart where they still overlap, then the groups packed into a
// block of the frame's proportions with the nodes that have no link in a grid
// beside them. A generator, so that it can run in slices between the page's
// other work; it yields its progress, from 0 to 1.
import { forceGroup, linkLengthFor } from './force.js';
import { countCrossings } from './crossings.js';
import { graphShape } from './graph.js';
import { removeOverlaps } from './overlap.js';
import { packGroups } from './pack.js';
import { ringStart } from './start.js';
import { tidyTree, treeRoot } from './tree.js';

export const Modes = ['auto', 'tree', 'force'];
const Gap = 8;
const GroupGap = 40;
const CellGap = 16;
// The forces' steps for a group: up to 60, fewer for a large group, so that
// a group of a thousand nodes takes about as long as its start and packing.
const MostSteps = 60;
const LeastSteps = 30;
const StepBudget = 30000;

function stepsFor(size) {
  return Math.max(LeastSteps, Math.min(MostSteps, Math.round(StepBudget / size)));
}
// A step of the forces on a node costs about as much as laying out a few
// nodes of a tree; progress is counted in these units.
const TreeCost = 4;
// A small knot (a group of many cycles) is drawn from several starts (its
// breadth-first tree from each of its best linked nodes), and the drawing with
// the fewest crossing links is kept: a dense knot of a dozen nodes crosses
// itself more or less depending on where the forces begin.
const SmallGroup = 50;
const KnotCycles = 3;
const Starts = 6;

// The `most` nodes of the most links, earlier nodes first among equals.
function bestLinked(graph, nodes, most) {
  const degree = (v) => graph.offsets[v + 1] - graph.offsets[v];
  return [...nodes].sort((a, b) => degree(b) - degree(a) || a - b).slice(0, most);
}

function linksOf(graph, nodes) {
  const links = [];
  for (const v of nodes) {
    for (let k = graph.offsets[v]; k < graph.offsets[v + 1]; ++k) {
      if (v < graph.targets[k]) {
        links.push([v, graph.targets[k]]);
      }
    }
  }
  return links;
}

function extentOf(nodes, positions, boxes) {
  let left = Infinity;
  let right = -Infinity;
  let top = Infinity;
  let bottom = -Infinity;
  for (const v of nodes) {
    const y = positions[2 * v + 1] + boxes.dy[v];
    left = Math.min(left, positions[2 * v] - boxes.width[v] / 2);
    right = Math.max(right, positions[2 * v] + boxes.width[v] / 2);
    top = Math.min(top, y - boxes.height[v] / 2);
    bottom = Math.max(bottom, y + boxes.height[v] / 2);
  }
  return { left, right, top, bottom };
}

// input: {count, ends (the links' node indices, from and to by turns), width,
// height, dy (each node's box: see boxes.js), frame: {width, height}, mode}.
// Returns {positions (x and y by turns, by node), groups: [{nodes, drawn}]},
// drawn being 'rows', 'rings' or 'forces'.
// options (for comparisons): steps, the forces' steps for every group; force,
// a generator in place of forceGroup.
export function* layoutSteps(input, { steps = null, force = forceGroup } = {}) {
  const { count, ends, frame } = input;
  const mode = Modes.includes(input.mode) ? input.mode : 'auto';
  const boxes = { width: input.width, height: input.height, dy: input.dy };
  const aspect = frame && frame.width > 0 && frame.height > 0 ? frame.width / frame.height : 16 / 9;
  const positions = new Float64Array(2 * count);
  const { graph, groups, lone } = graphShape(count, ends);
  const asTree = (group) => mode === 'tree' || (mode === 'auto' && group.tree);
  const stepsOf = (group) => steps || stepsFor(group.nodes.length);
  const total = groups.reduce((sum, group) => sum + group.nodes.length *
                              (asTree(group) ? TreeCost : stepsOf(group)), 0) + count;
  let done = 0;
  const drawn = [];
  for (const group of groups) {
    const { nodes } = group;
    if (asTree(group)) {
      const { radial } = tidyTree(graph, treeRoot(graph, nodes, group.tree), boxes, aspect,
                                  positions);
      drawn.push(radial ? 'rings' : 'rows');
      done += nodes.length * TreeCost;
      yield done / total;
      continue;
    }
    const cycles = group.links - nodes.length + 1;
    const roots = nodes.length > SmallGroup || cycles < KnotCycles
        ? [undefined] : bestLinked(graph, nodes, Starts);
    let best = null;
    for (const root of roots) {
      const trial = roots.length > 1 ? new Float64Array(positions.length) : positions;
      ringStart(graph, nodes, boxes, trial, linkLengthFor(boxes, nodes), root);
      const forces = force(graph, nodes, boxes, trial, stepsOf(group));
      while (!forces.next().done) {
        done += nodes.length / roots.length;
        yield done / total;
      }
      const pushes = removeOverlaps(nodes, trial, boxes, Gap);
      while (!pushes.next().done) {
        yield done / total;
      }
      if (roots.length > 1) {
        const crossings = countCrossings((v) => ({ x: trial[2 * v], y: trial[2 * v + 1] }),
                                         linksOf(graph, nodes));
        if (best === null || crossings < best.crossings) {
          best = { crossings, trial };
        }
      }
    }
    if (best !== null) {
      for (const v of nodes) {
        positions[2 * v] = best.trial[2 * v];
        positions[2 * v + 1] = best.trial[2 * v + 1];
      }
    }
    drawn.push('forces');
  }
  const extents = groups.map((group) => extentOf(group.nodes, positions, boxes));
  const cell = { width: 1, height: 1 };
  for (const v of lone) {
    cell.width = Math.max(cell.width, boxes.width[v]);
    cell.height = Math.max(cell.height, boxes.height[v]);
  }
  const packed = packGroups(extents.map((e) => ({ width: e.right - e.left, height: e.bottom - e.top })),
                            lone.length, cell, aspect, GroupGap, CellGap);
  groups.forEach((group, i) => {
    const dx = packed.corners[i].x - extents[i].left;
    const dy = packed.corners[i].y - extents[i].top;
    for (const v of group.nodes) {
      positions[2 * v] += dx;
      positions[2 * v + 1] += dy;
    }
  });
  if (packed.grid) {
    lone.forEach((v, k) => {
      const column = k % packed.grid.columns;
      const row = Math.floor(k / packed.grid.columns);
      positions[2 * v] = packed.grid.x + column * (cell.width + CellGap) + cell.width / 2;
      positions[2 * v + 1] = packed.grid.y + row * (cell.height + CellGap) + cell.height / 2 -
                             boxes.dy[v];
    });
  }
  // The drawing's middle at the origin.
  for (let v = 0; v < count; ++v) {
    positions[2 * v] -= packed.width / 2;
    positions[2 * v + 1] -= packed.height / 2;
  }
  yield 1;
  return { positions, groups: groups.map((group, i) => ({ nodes: group.nodes.length, drawn: drawn[i] })) };
}

// Runs the layout to its end at once.
export function computeLayout(input, options) {
  const steps = layoutSteps(input, options);
  for (;;) {
    const { value, done } = steps.next();
    if (done) {
      return value;
    }
  }
}
