// Where the nodes start, before vis-network's physics moves them.

import { balanceRadius } from './physics.js';

const GoldenAngle = Math.PI * (3 - Math.sqrt(5));

// Where the nodes start: on a sunflower spiral as wide as the disc in which
// their repulsion and the pull to the centre balance, linked nodes first (each
// component in breadth-first order, the best linked first) and lone nodes
// outside them. Started near its balance, a big graph settles in few steps.
function initialPositions(nodeCount, links) {
  const neighbours = Array.from({ length: nodeCount }, () => []);
  for (const { from, to } of links) {
    if (from !== to) {
      neighbours[from].push(to);
      neighbours[to].push(from);
    }
  }
  const byDegree = [...neighbours.keys()].sort((a, b) => neighbours[b].length -
                                                         neighbours[a].length || a - b);
  const order = [];
  const placed = new Uint8Array(nodeCount);
  for (const start of byDegree) {
    if (placed[start]) {
      continue;
    }
    placed[start] = 1;
    for (let at = order.push(start) - 1; at < order.length; ++at) {
      for (const next of neighbours[order[at]]) {
        if (!placed[next]) {
          placed[next] = 1;
          order.push(next);
        }
      }
    }
  }
  const radius = balanceRadius(nodeCount);
  const positions = new Array(nodeCount);
  order.forEach((node, i) => {
    const r = radius * Math.sqrt((i + 0.5) / nodeCount);
    positions[node] = { x: r * Math.cos(i * GoldenAngle), y: r * Math.sin(i * GoldenAngle) };
  });
  return positions;
}

export { initialPositions };
