// A node's neighbourhood: the nodes within one or two links of it and the
// links that lead there, over the links that are shown.

// edges: [{ id, from, to }] with from and to node ids.
function adjacency(edges) {
  const around = new Map();
  const add = (node, other, edge) => {
    let list = around.get(node);
    if (!list) {
      list = [];
      around.set(node, list);
    }
    list.push({ node: other, edge });
  };
  for (const { id, from, to } of edges) {
    add(from, to, id);
    if (from !== to) {
      add(to, from, id);
    }
  }
  return around;
}

// { nodes, edges }: sets of the ids within `steps` links of `start`.
function neighbourhood(around, start, steps) {
  const nodes = new Set([start]);
  const edges = new Set();
  let ring = [start];
  for (let step = 0; step < steps && ring.length > 0; ++step) {
    const next = [];
    for (const node of ring) {
      for (const { node: other, edge } of around.get(node) || []) {
        edges.add(edge);
        if (!nodes.has(other)) {
          nodes.add(other);
          next.push(other);
        }
      }
    }
    ring = next;
  }
  return { nodes, edges };
}

// The neighbours of a node, each once.
function neighboursOf(around, node) {
  return [...new Set((around.get(node) || []).map((link) => link.node))]
      .filter((other) => other !== node);
}

// Arrow keys: the neighbour lying in a direction from `from` ({x, y}, y down
// as on screen), among candidates [{ id, x, y }]. Within 60 degrees of the
// direction the nearest wins, a skewed one counting farther; failing that,
// the least skewed within 90 degrees. null when none lies that way.
const Directions = { left: Math.PI, right: 0, up: -Math.PI / 2, down: Math.PI / 2 };

function towards(from, candidates, direction) {
  const aim = Directions[direction];
  if (aim === undefined) {
    return null;
  }
  let best = null;
  let bestCost = Infinity;
  let fallback = null;
  let fallbackSkew = Infinity;
  for (const candidate of candidates) {
    const dx = candidate.x - from.x;
    const dy = candidate.y - from.y;
    const distance = Math.hypot(dx, dy);
    if (distance === 0) {
      continue;
    }
    const skew = Math.abs(Math.atan2(Math.sin(Math.atan2(dy, dx) - aim),
                                     Math.cos(Math.atan2(dy, dx) - aim)));
    if (skew <= Math.PI / 3) {
      const cost = distance * (1 + 2 * skew);
      if (cost < bestCost) {
        best = candidate.id;
        bestCost = cost;
      }
    } else if (skew < Math.PI / 2 && skew < fallbackSkew) {
      fallback = candidate.id;
      fallbackSkew = skew;
    }
  }
  return best !== null ? best : fallback;
}

export { adjacency, neighbourhood, neighboursOf, towards };
