// Where a force layout starts: the group's breadth-first tree from its best
// linked node, drawn in rings, then shrunk towards the link length the forces
// want, but to a quarter at most: the rings' outer nodes, piled on each other
// by a stronger shrink, would take the forces longer to untangle than the
// spread-out rings take to draw together. Most links of a sparse graph are in
// that tree, so the start is already untangled and the forces need only a
// few steps.
const LeastShrink = 0.25;
import { radialTree, spanningTree, treeRoot } from './tree.js';

export function ringStart(graph, nodes, boxes, positions, linkLength,
                          root = treeRoot(graph, nodes, false)) {
  radialTree(spanningTree(graph, root), boxes, positions);
  const lengths = [];
  for (const v of nodes) {
    for (let k = graph.offsets[v]; k < graph.offsets[v + 1]; ++k) {
      const w = graph.targets[k];
      if (v < w) {
        lengths.push(Math.hypot(positions[2 * v] - positions[2 * w],
                                positions[2 * v + 1] - positions[2 * w + 1]));
      }
    }
  }
  lengths.sort((a, b) => a - b);
  const middle = lengths[Math.floor(lengths.length / 2)] || 1;
  const shrink = Math.min(1, Math.max(linkLength / middle, LeastShrink));
  for (const v of nodes) {
    positions[2 * v] *= shrink;
    positions[2 * v + 1] *= shrink;
  }
}
