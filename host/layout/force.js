// A group with cycles drawn by d3-force: links pull their ends to a length
// that leaves room for both boxes, every node pushes the others away
// (Barnes–Hut), a collision force keeps the boxes' circles apart and a weak
// pull to the middle keeps the group round, so groups pack well. From a good
// start the layout is cooled over a fixed number of steps: the same input
// always gives the same drawing (d3-force draws its random numbers from a
// fixed-seed generator).
import { forceCollide, forceLink, forceManyBody, forceSimulation, forceX, forceY } from 'd3-force';

const LinkRoom = 30;     // link length beyond the two boxes' radii
const Repulsion = 120;
const Pull = 0.04;
// The collision force joins for the last third of the steps only: the
// overlap pass after the forces parts what it leaves, and the links settle
// with fewer crossings while the nodes can still pass each other.
const CollideShare = 0.3;

export function boxRadius(boxes, v) {
  return Math.max(boxes.width[v], boxes.height[v]) / 2;
}

// Moves `nodes` from their positions; a generator that yields after each
// step of the simulation, `steps` in all.
export function* forceGroup(graph, nodes, boxes, positions, steps) {
  const at = new Map(nodes.map((v, i) => [v, i]));
  const items = nodes.map((v) => ({ x: positions[2 * v], y: positions[2 * v + 1] + boxes.dy[v] }));
  const links = [];
  for (const v of nodes) {
    for (let k = graph.offsets[v]; k < graph.offsets[v + 1]; ++k) {
      const w = graph.targets[k];
      if (v < w) {
        links.push({ source: at.get(v), target: at.get(w) });
      }
    }
  }
  const radius = nodes.map((v) => boxRadius(boxes, v));
  const simulation = forceSimulation(items)
      .stop()
      .alphaDecay(1 - Math.pow(0.001, 1 / steps))
      .force('link', forceLink(links).distance((link) => radius[link.source.index] +
                                                          radius[link.target.index] + LinkRoom))
      .force('charge', forceManyBody().strength(-Repulsion).theta(0.9))
      .force('x', forceX(0).strength(Pull))
      .force('y', forceY(0).strength(Pull));
  const collide = forceCollide((_, i) => radius[i] + 2);
  for (let step = 0; step < steps; ++step) {
    if (step === Math.floor(steps * (1 - CollideShare))) {
      simulation.force('collide', collide);
    }
    simulation.tick();
    yield;
  }
  nodes.forEach((v, i) => {
    positions[2 * v] = items[i].x;
    positions[2 * v + 1] = items[i].y - boxes.dy[v];
  });
}

export function linkLengthFor(boxes, nodes) {
  let sum = 0;
  for (const v of nodes) {
    sum += boxRadius(boxes, v);
  }
  return 2 * sum / Math.max(nodes.length, 1) + LinkRoom;
}
