// The plan's links taken without direction: who neighbours whom, the separate
// groups of linked nodes, and whether a group is a tree. A pair linked twice,
// or in both directions, is one neighbourhood; a node linked to itself is not
// its own neighbour.

// ends: the links as node indices, [from0, to0, from1, to1, ...]. Gives the
// neighbours in compressed rows: node v's are targets[offsets[v]] up to
// targets[offsets[v + 1]], in the order of the links; and `pairs`, each pair
// of neighbours once, in the direction of its first link.
export function neighbours(count, ends) {
  const seen = new Set();
  const pairs = [];
  const degree = new Int32Array(count);
  for (let i = 0; i + 1 < ends.length; i += 2) {
    const a = ends[i];
    const b = ends[i + 1];
    if (a === b || a < 0 || b < 0 || a >= count || b >= count) {
      continue;
    }
    const key = a < b ? a * count + b : b * count + a;
    if (seen.has(key)) {
      continue;
    }
    seen.add(key);
    pairs.push(a, b);
    ++degree[a];
    ++degree[b];
  }
  const offsets = new Int32Array(count + 1);
  for (let v = 0; v < count; ++v) {
    offsets[v + 1] = offsets[v] + degree[v];
  }
  const targets = new Int32Array(offsets[count]);
  const filled = offsets.slice(0, count);
  for (let i = 0; i < pairs.length; i += 2) {
    targets[filled[pairs[i]]++] = pairs[i + 1];
    targets[filled[pairs[i + 1]]++] = pairs[i];
  }
  return { count, offsets, targets, pairs: Int32Array.from(pairs), linkCount: pairs.length / 2 };
}

export function degreeOf(graph, v) {
  return graph.offsets[v + 1] - graph.offsets[v];
}

// The groups of nodes joined by links, each in breadth-first order from its
// first node, the largest first (ties by their first node); nodes without
// links are `lone`. A group is a tree when it has one link fewer than nodes.
export function graphShape(count, ends) {
  const graph = neighbours(count, ends);
  const { offsets, targets } = graph;
  const groupOf = new Int32Array(count).fill(-1);
  const groups = [];
  const lone = [];
  for (let start = 0; start < count; ++start) {
    if (groupOf[start] !== -1) {
      continue;
    }
    if (offsets[start + 1] === offsets[start]) {
      groupOf[start] = -2;
      lone.push(start);
      continue;
    }
    const id = groups.length;
    const nodes = [start];
    groupOf[start] = id;
    let degrees = 0;
    for (let at = 0; at < nodes.length; ++at) {
      const v = nodes[at];
      degrees += offsets[v + 1] - offsets[v];
      for (let k = offsets[v]; k < offsets[v + 1]; ++k) {
        if (groupOf[targets[k]] === -1) {
          groupOf[targets[k]] = id;
          nodes.push(targets[k]);
        }
      }
    }
    const links = degrees / 2;
    groups.push({ nodes, links, tree: links === nodes.length - 1 });
  }
  groups.sort((a, b) => b.nodes.length - a.nodes.length || a.nodes[0] - b.nodes[0]);
  return { graph, groups, lone, forest: groups.every((group) => group.tree) };
}
