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

export { alignedToFrame };
