// Fitting the graph into the part of the frame the controls leave free: the
// toolbar and the legend lie over the frame's corners, and a node under them
// could be neither seen nor clicked. Of the rectangles between the controls'
// edges that none of them covers, the one that shows the graph largest wins.

const Margin = 12;  // px between the graph and the free area's edges
const LargestScale = 1;  // as vis-network's own fit: no zooming in on a small graph

function overlaps(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// box: the graph's extent in graph units { left, top, right, bottom };
// frame: { width, height } in px; covered: [{ left, top, right, bottom }] in
// px from the frame's top left. Gives { scale, position }: the view for
// vis-network's moveTo (position: the graph point at the frame's centre).
function fitClear(box, frame, covered = []) {
  const boxWidth = Math.max(box.right - box.left, 1);
  const boxHeight = Math.max(box.bottom - box.top, 1);
  const inside = covered.map((rect) => ({
    left: Math.max(0, rect.left), top: Math.max(0, rect.top),
    right: Math.min(frame.width, rect.right), bottom: Math.min(frame.height, rect.bottom),
  })).filter((rect) => rect.left < rect.right && rect.top < rect.bottom);
  const xs = [...new Set([0, frame.width, ...inside.flatMap((r) => [r.left, r.right])])]
      .sort((a, b) => a - b);
  const ys = [...new Set([0, frame.height, ...inside.flatMap((r) => [r.top, r.bottom])])]
      .sort((a, b) => a - b);
  let best = { left: 0, top: 0, right: frame.width, bottom: frame.height };
  let bestScale = -Infinity;
  for (let a = 0; a < xs.length; ++a) {
    for (let b = a + 1; b < xs.length; ++b) {
      for (let c = 0; c < ys.length; ++c) {
        for (let d = c + 1; d < ys.length; ++d) {
          const area = { left: xs[a], right: xs[b], top: ys[c], bottom: ys[d] };
          if (inside.some((rect) => overlaps(rect, area))) {
            continue;
          }
          const scale = Math.min((area.right - area.left - 2 * Margin) / boxWidth,
                                 (area.bottom - area.top - 2 * Margin) / boxHeight);
          if (scale > bestScale) {
            bestScale = scale;
            best = area;
          }
        }
      }
    }
  }
  const scale = Math.min(LargestScale, Math.max(bestScale, 1e-3));
  const areaX = (best.left + best.right) / 2;
  const areaY = (best.top + best.bottom) / 2;
  return {
    scale,
    position: {
      x: (box.left + box.right) / 2 + (frame.width / 2 - areaX) / scale,
      y: (box.top + box.bottom) / 2 + (frame.height / 2 - areaY) / scale,
    },
  };
}

export { fitClear };
