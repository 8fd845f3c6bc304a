// Arrows along a link of style moving-arrows: three arrowheads pointing from
// the link's first node to its second, drawn over vis-network's straight line.
// They stand still, so they cost nothing while the layout settles.
const Along = [0.25, 0.5, 0.75];
const Size = 7;

function drawMovingArrows(context, graph, edges) {
  const moving = edges.get({ filter: (edge) => edge.movingArrows === true });
  if (moving.length === 0) {
    return;
  }
  const ends = graph.getPositions();
  for (const edge of moving) {
    const from = ends[edge.from];
    const to = ends[edge.to];
    if (!from || !to || (from.x === to.x && from.y === to.y)) {
      continue;
    }
    const angle = Math.atan2(to.y - from.y, to.x - from.x);
    context.fillStyle = edge.color.color;
    for (const t of Along) {
      const x = from.x + (to.x - from.x) * t;
      const y = from.y + (to.y - from.y) * t;
      context.beginPath();
      context.moveTo(x + Size * Math.cos(angle), y + Size * Math.sin(angle));
      context.lineTo(x + Size * Math.cos(angle + 2.5), y + Size * Math.sin(angle + 2.5));
      context.lineTo(x + Size * Math.cos(angle - 2.5), y + Size * Math.sin(angle - 2.5));
      context.closePath();
      context.fill();
    }
  }
}

export { drawMovingArrows };
