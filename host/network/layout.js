// How the graph finds its layout: vis-network's physics, tuned so that a plan
// of a thousand nodes settles within a few seconds, and a watcher that keeps
// the moving graph in the frame and fits it once it has settled.
'use strict';

const Repulsion = 2500;
const CentralGravity = 0.3;
const GoldenAngle = Math.PI * (3 - Math.sqrt(5));

// The radius of the disc in which the nodes' repulsion and the pull to the
// centre balance.
function balanceRadius(nodeCount) {
  return Math.sqrt(Repulsion * Math.max(nodeCount, 1) / CentralGravity);
}

// frameSize: the smaller side of the frame in pixels. The layout counts as
// settled once no node moves by more than about half a pixel per step on the
// screen, at the scale that fits the whole disc into the frame.
function physicsFor(nodeCount, frameSize, options) {
  const linkLength = Number((options.links || {}).length) || 100;
  const large = nodeCount > 300;
  const scale = Math.min(1, Math.max(frameSize, 100) / (2 * balanceRadius(nodeCount)));
  return {
    enabled: true,
    solver: 'barnesHut',
    barnesHut: {
      // Coarser sums of the far nodes' repulsion keep a step of a big graph cheap.
      theta: large ? 1.0 : 0.5,
      gravitationalConstant: -Repulsion,
      centralGravity: CentralGravity,
      springLength: linkLength,
      springConstant: 0.04,
      damping: large ? 0.4 : 0.25,
      avoidOverlap: 0.1,
    },
    maxVelocity: 50,
    minVelocity: Math.min(10, Math.max(0.75, 0.5 / scale)),
    timestep: 0.5,
    adaptiveTimestep: !large,
    // stabilize: true settles the layout before showing it; false shows it move.
    stabilization: { enabled: options.stabilize === true, iterations: 1000, fit: true },
  };
}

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

const RefitEvery = 250;  // ms, while the nodes move

// The settled layout turned about its centre so that its longer extent lies
// along the frame's longer side: a wide frame then shows a larger graph.
// positions: {id: {x, y}}; gives the turned positions, or null when no turn is
// worth making.
function alignedToFrame(positions, frameWidth, frameHeight) {
  const points = Object.values(positions);
  if (points.length < 3) {
    return null;
  }
  const mean = points.reduce((m, p) => ({ x: m.x + p.x / points.length,
                                           y: m.y + p.y / points.length }), { x: 0, y: 0 });
  let xx = 0;
  let yy = 0;
  let xy = 0;
  for (const p of points) {
    xx += (p.x - mean.x) ** 2;
    yy += (p.y - mean.y) ** 2;
    xy += (p.x - mean.x) * (p.y - mean.y);
  }
  // The direction of the greatest spread, turned onto the x axis, or onto the
  // y axis for a frame taller than wide.
  const axis = 0.5 * Math.atan2(2 * xy, xx - yy);
  const turn = (frameWidth >= frameHeight ? 0 : Math.PI / 2) - axis;
  if (Math.abs(Math.sin(turn)) < 0.05) {
    return null;
  }
  const cos = Math.cos(turn);
  const sin = Math.sin(turn);
  const turned = {};
  for (const [id, p] of Object.entries(positions)) {
    const dx = p.x - mean.x;
    const dy = p.y - mean.y;
    turned[id] = { x: mean.x + dx * cos - dy * sin, y: mean.y + dx * sin + dy * cos };
  }
  return turned;
}

// A guard for graphs whose springs never quite come to rest.
const MostSteps = 1500;

// Calls onSettled once, when the layout first comes to rest, after fitting it
// into the frame. Until then the view follows the moving graph, unless the
// user has zoomed or panned. Gives a function that stops the watching.
function watchLayout(graph, onSettled) {
  let settled = false;
  let userMoved = false;
  let steps = 0;
  graph.on('afterDrawing', () => {
    if (!settled && ++steps === MostSteps) {
      graph.stopSimulation();
    }
  });
  const refit = setInterval(() => {
    if (!settled && !userMoved) {
      graph.fit({ animation: false });
    }
  }, RefitEvery);
  const userMoves = () => {
    userMoved = true;
  };
  graph.on('zoom', userMoves);
  graph.on('dragStart', (event) => {
    if (event.nodes.length === 0) {
      userMoves();
    }
  });
  graph.once('stabilized', () => {
    settled = true;
    clearInterval(refit);
    if (!userMoved) {
      const frame = graph.body.container.getBoundingClientRect();
      const turned = alignedToFrame(graph.getPositions(), frame.width, frame.height);
      for (const [id, p] of Object.entries(turned || {})) {
        graph.moveNode(id, p.x, p.y);
      }
      graph.fit({ animation: false });
    }
    onSettled();
  });
  return () => clearInterval(refit);
}

module.exports = { physicsFor, initialPositions, alignedToFrame, watchLayout };
