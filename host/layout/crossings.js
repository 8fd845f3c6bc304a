// Pairs of links that cross: the measure of a drawing's tangle. Links that
// share an end do not count, nor a link repeated or from a node to itself.

function turn(ax, ay, bx, by, cx, cy) {
  const value = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  return value > 1e-9 ? 1 : value < -1e-9 ? -1 : 0;
}

// points(v) gives node v's {x, y}; links: [[from, to]].
export function countCrossings(points, links) {
  const seen = new Set();
  const segments = [];
  for (const [a, b] of links) {
    const key = a < b ? `${a} ${b}` : `${b} ${a}`;
    if (a === b || seen.has(key)) {
      continue;
    }
    seen.add(key);
    const p = points(a);
    const q = points(b);
    segments.push({ a, b, x1: p.x, y1: p.y, x2: q.x, y2: q.y, left: Math.min(p.x, q.x),
                    right: Math.max(p.x, q.x), top: Math.min(p.y, q.y),
                    bottom: Math.max(p.y, q.y) });
  }
  segments.sort((s, t) => s.left - t.left);
  let crossings = 0;
  for (let i = 0; i < segments.length; ++i) {
    const s = segments[i];
    for (let j = i + 1; j < segments.length && segments[j].left <= s.right; ++j) {
      const t = segments[j];
      if (t.a === s.a || t.a === s.b || t.b === s.a || t.b === s.b ||
          t.top > s.bottom || t.bottom < s.top) {
        continue;
      }
      if (turn(s.x1, s.y1, s.x2, s.y2, t.x1, t.y1) * turn(s.x1, s.y1, s.x2, s.y2, t.x2, t.y2) < 0 &&
          turn(t.x1, t.y1, t.x2, t.y2, s.x1, s.y1) * turn(t.x1, t.y1, t.x2, t.y2, s.x2, s.y2) < 0) {
        ++crossings;
      }
    }
  }
  return crossings;
}
