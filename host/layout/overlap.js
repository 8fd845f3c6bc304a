// Boxes that overlap pushed apart. Each pass finds the overlapping pairs
// through a grid of cells as large as the largest box and moves both boxes of
// a pair apart along the axis where they overlap least; a drawing whose boxes
// will not come apart by pushing (a crowd pushed against itself) is spread a
// little about its middle first.

const Passes = 40;
const Spread = 1.05;
const Rounds = 60;

function boxCentreY(positions, boxes, v) {
  return positions[2 * v + 1] + boxes.dy[v];
}

// Calls visit(a, b) for each pair of `nodes` whose boxes, with `gap` between
// them, overlap; stops early when visit gives true.
export function eachOverlap(nodes, positions, boxes, gap, visit) {
  let cell = 1;
  for (const v of nodes) {
    cell = Math.max(cell, boxes.width[v] + gap, boxes.height[v] + gap);
  }
  const cells = new Map();
  const key = (i, j) => i * 1048576 + j;
  for (const v of nodes) {
    const k = key(Math.floor(positions[2 * v] / cell), Math.floor(boxCentreY(positions, boxes, v) / cell));
    const list = cells.get(k);
    if (list) {
      list.push(v);
    } else {
      cells.set(k, [v]);
    }
  }
  for (const a of nodes) {
    const i = Math.floor(positions[2 * a] / cell);
    const j = Math.floor(boxCentreY(positions, boxes, a) / cell);
    for (let di = -1; di <= 1; ++di) {
      for (let dj = -1; dj <= 1; ++dj) {
        for (const b of cells.get(key(i + di, j + dj)) || []) {
          if (b <= a) {
            continue;
          }
          const ox = (boxes.width[a] + boxes.width[b]) / 2 + gap -
                     Math.abs(positions[2 * a] - positions[2 * b]);
          const oy = (boxes.height[a] + boxes.height[b]) / 2 + gap -
                     Math.abs(boxCentreY(positions, boxes, a) - boxCentreY(positions, boxes, b));
          if (ox > 0 && oy > 0 && visit(a, b, ox, oy)) {
            return;
          }
        }
      }
    }
  }
}

export function overlappingPairs(nodes, positions, boxes, gap = 0) {
  let pairs = 0;
  eachOverlap(nodes, positions, boxes, gap, () => {
    ++pairs;
  });
  return pairs;
}

function push(positions, boxes, a, b, ox, oy) {
  if (ox <= oy) {
    const side = positions[2 * a] < positions[2 * b] || (positions[2 * a] === positions[2 * b] && a < b)
        ? -1 : 1;
    positions[2 * a] += side * ox / 2;
    positions[2 * b] -= side * ox / 2;
  } else {
    const ya = boxCentreY(positions, boxes, a);
    const yb = boxCentreY(positions, boxes, b);
    const side = ya < yb || (ya === yb && a < b) ? -1 : 1;
    positions[2 * a + 1] += side * oy / 2;
    positions[2 * b + 1] -= side * oy / 2;
  }
}

// Moves `nodes` until no two boxes overlap, `gap` apart at least; a generator
// that yields after each pass.
export function* removeOverlaps(nodes, positions, boxes, gap) {
  // Pushed by a hair more than the overlap, so a pair once apart stays apart.
  const margin = gap + 0.01;
  for (let round = 0; round < Rounds; ++round) {
    for (let pass = 0; pass < Passes; ++pass) {
      let moved = false;
      eachOverlap(nodes, positions, boxes, margin, (a, b, ox, oy) => {
        push(positions, boxes, a, b, ox, oy);
        moved = true;
      });
      if (!moved) {
        return;
      }
      yield;
    }
    let x = 0;
    let y = 0;
    for (const v of nodes) {
      x += positions[2 * v] / nodes.length;
      y += positions[2 * v + 1] / nodes.length;
    }
    for (const v of nodes) {
      positions[2 * v] = x + (positions[2 * v] - x) * Spread;
      positions[2 * v + 1] = y + (positions[2 * v + 1] - y) * Spread;
    }
  }
}
