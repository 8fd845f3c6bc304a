// A group without cycles drawn as a tidy tree (d3-hierarchy's Reingold–Tilford
// layout), either layered, its root at the top and each level a row, or
// radial, its root in the middle and each level a ring. A broad tree (a
// taxonomy of a thousand nodes has hundreds of leaves) laid out in rows is a
// strip tens of times wider than the frame: fitted into it, a thin line. On
// rings the same leaves share a circumference and the drawing is round, so it
// fills the frame's height and shows its levels. Rows read more easily, so
// they are kept unless they would be more than three times as wide, for their
// height, as the frame.
import { hierarchy, tree } from 'd3-hierarchy';

const Gap = 8;           // between neighbouring boxes on a row or ring
const LevelGap = 40;     // the least room between two rows or rings, for the links
const RowsWiderThanFrame = 3;

// The node the tree hangs from. When every link points away from one node
// (parent to child) that node; when every link points towards one (child to
// parent) that one; otherwise the node of the most links (in a tree, the
// middle of its longest path: the lowest tree). Ties go to the earlier node.
export function treeRoot(graph, nodes, isTree) {
  const inDegree = new Map(nodes.map((v) => [v, 0]));
  const outDegree = new Map(nodes.map((v) => [v, 0]));
  const { pairs } = graph;
  for (let i = 0; i < pairs.length; i += 2) {
    if (inDegree.has(pairs[i])) {
      outDegree.set(pairs[i], outDegree.get(pairs[i]) + 1);
      inDegree.set(pairs[i + 1], inDegree.get(pairs[i + 1]) + 1);
    }
  }
  const earliest = (list) => list.reduce((a, b) => Math.min(a, b));
  const sources = nodes.filter((v) => inDegree.get(v) === 0);
  if (sources.length === 1) {
    return sources[0];
  }
  const sinks = nodes.filter((v) => outDegree.get(v) === 0);
  if (sinks.length === 1) {
    return sinks[0];
  }
  if (isTree) {
    return treeCentre(graph, nodes);
  }
  let best = earliest(nodes);
  for (const v of nodes) {
    const degree = graph.offsets[v + 1] - graph.offsets[v];
    const bestDegree = graph.offsets[best + 1] - graph.offsets[best];
    if (degree > bestDegree || (degree === bestDegree && v < best)) {
      best = v;
    }
  }
  return best;
}

// Breadth-first from `start`: parents and the order reached.
function breadthFirst(graph, start) {
  const parent = new Map([[start, -1]]);
  const order = [start];
  for (let at = 0; at < order.length; ++at) {
    const v = order[at];
    for (let k = graph.offsets[v]; k < graph.offsets[v + 1]; ++k) {
      const w = graph.targets[k];
      if (!parent.has(w)) {
        parent.set(w, v);
        order.push(w);
      }
    }
  }
  return { parent, order };
}

function treeCentre(graph, nodes) {
  const far = breadthFirst(graph, Math.min(...nodes)).order.at(-1);
  const { parent, order } = breadthFirst(graph, far);
  const path = [];
  for (let v = order.at(-1); v !== -1; v = parent.get(v)) {
    path.push(v);
  }
  return path[Math.floor(path.length / 2)];
}

// The tree of a group from its root, breadth first: for a group with cycles,
// each node hangs from the first node that reaches it.
export function spanningTree(graph, root) {
  const { parent, order } = breadthFirst(graph, root);
  const items = new Map(order.map((v) => [v, { node: v, children: [] }]));
  for (const v of order) {
    if (parent.get(v) !== -1) {
      items.get(parent.get(v)).children.push(items.get(v));
    }
  }
  return hierarchy(items.get(root));
}

// boxes: {width, height, dy} arrays by node. Writes each node's position into
// positions (x, y pairs by node) relative to the root; gives the extent
// {left, right, top, bottom} of the boxes.
function extentOf(root, boxes, positions) {
  let left = Infinity;
  let right = -Infinity;
  let top = Infinity;
  let bottom = -Infinity;
  root.each(({ data: { node: v } }) => {
    const x = positions[2 * v];
    const y = positions[2 * v + 1] + boxes.dy[v];
    left = Math.min(left, x - boxes.width[v] / 2);
    right = Math.max(right, x + boxes.width[v] / 2);
    top = Math.min(top, y - boxes.height[v] / 2);
    bottom = Math.max(bottom, y + boxes.height[v] / 2);
  });
  return { left, right, top, bottom };
}

// Rows: a row is as far below the one above as the tallest boxes need, and
// further, up to three times that, where the tree is wider than the frame's
// shape and the height is there to take.
export function layeredTree(root, boxes, frameAspect, positions) {
  const { width, height, dy } = boxes;
  const half = (v) => width[v.data.node] / 2;
  tree().nodeSize([1, 1]).separation((a, b) => half(a) + half(b) +
                                     (a.parent === b.parent ? Gap : 2 * Gap))(root);
  let above = 0;
  let below = 0;
  let left = Infinity;
  let right = -Infinity;
  root.each((item) => {
    const v = item.data.node;
    above = Math.max(above, height[v] / 2 - dy[v]);
    below = Math.max(below, height[v] / 2 + dy[v]);
    left = Math.min(left, item.x - width[v] / 2);
    right = Math.max(right, item.x + width[v] / 2);
  });
  const least = above + below + LevelGap;
  const levels = root.height;
  const wanted = levels > 0 ? ((right - left) / frameAspect - above - below) / levels : least;
  const step = Math.min(Math.max(least, wanted), 3 * least);
  root.each((item) => {
    positions[2 * item.data.node] = item.x;
    positions[2 * item.data.node + 1] = item.depth * step;
  });
  return extentOf(root, boxes, positions);
}

// How far a box reaches along the direction (cx, cy), from its centre.
function reach(boxes, v, cx, cy) {
  return (Math.abs(cx) * boxes.width[v] + Math.abs(cy) * boxes.height[v]) / 2;
}

// The least radius at which nodes next to each other on a ring (items in
// the order of their angles) keep clear of each other.
function ringRadius(boxes, ring) {
  let r = 0;
  for (let i = 0; i < ring.length && ring.length > 1; ++i) {
    const a = ring[i];
    const b = ring[(i + 1) % ring.length];
    const turn = i + 1 < ring.length ? b.x - a.x : b.x + 2 * Math.PI - a.x;
    if (turn >= Math.PI) {
      continue;
    }
    const middle = a.x + turn / 2;
    const along = [Math.cos(middle), Math.sin(middle)];  // the tangent, for y = -r cos
    const room = reach(boxes, a.data.node, ...along) + reach(boxes, b.data.node, ...along) + Gap;
    r = Math.max(r, room / (2 * Math.sin(Math.max(turn, 1e-9) / 2)));
  }
  return r;
}

// Rings: angles from the tidy tree, each node's share of the circle in
// proportion to its box; each ring as small as keeps its neighbours apart and
// clear of the ring inside it. A crowded ring (the leaves of a broad tree)
// is drawn as two close rings, every other node on the outer one, when that
// takes less room: neighbours on one ring are then twice as far apart.
export function radialTree(root, boxes, positions) {
  const { width, height } = boxes;
  const diagonal = (v) => Math.hypot(width[v], height[v]);
  tree().size([2 * Math.PI, 1]).separation((a, b) => (
    (width[a.data.node] + width[b.data.node]) / 2 + Gap) / a.depth)(root);
  const rings = [];
  root.each((item) => {
    (rings[item.depth] ||= []).push(item);
  });
  const radius = [0];
  const outerRadius = [0];
  let inner = diagonal(root.data.node) / 2;
  for (let depth = 1; depth < rings.length; ++depth) {
    const ring = rings[depth].sort((a, b) => a.x - b.x);
    const outer = ring.reduce((most, item) => Math.max(most, diagonal(item.data.node) / 2), 0);
    const least = outerRadius[depth - 1] + inner + outer + LevelGap;
    const single = Math.max(least, ringRadius(boxes, ring));
    const step = 2 * outer + Gap;
    const double = ring.length > 3
        ? Math.max(least, ringRadius(boxes, ring.filter((_, i) => i % 2 === 0)),
                   ringRadius(boxes, ring.filter((_, i) => i % 2 === 1)))
        : Infinity;
    if (double + step < single) {
      radius.push(double);
      outerRadius.push(double + step);
      ring.forEach((item, i) => {
        item.ring = i % 2;
      });
    } else {
      radius.push(single);
      outerRadius.push(single);
    }
    inner = outer;
  }
  root.each((item) => {
    const r = radius[item.depth] + (item.ring ? outerRadius[item.depth] - radius[item.depth] : 0);
    positions[2 * item.data.node] = r * Math.sin(item.x);
    positions[2 * item.data.node + 1] = -r * Math.cos(item.x);
  });
  return extentOf(root, boxes, positions);
}

function aspectOf(extent) {
  return (extent.right - extent.left) / Math.max(extent.bottom - extent.top, 1);
}

// Lays out a group as a tree from `root`; gives its extent and whether it was
// drawn in rings.
export function tidyTree(graph, root, boxes, frameAspect, positions) {
  const rows = layeredTree(spanningTree(graph, root), boxes, frameAspect, positions);
  if (aspectOf(rows) <= RowsWiderThanFrame * frameAspect) {
    return { extent: rows, radial: false };
  }
  const rings = radialTree(spanningTree(graph, root), boxes, positions);
  return { extent: rings, radial: true };
}
