// A node found by search is marked for a moment: rings that widen and fade.

const Lasting = 1600;  // ms

function createMarker(graph, window) {
  let marked = null;
  let started = 0;
  let frame = 0;

  const draw = (context) => {
    if (marked === null) {
      return;
    }
    const elapsed = window.performance.now() - started;
    if (elapsed > Lasting) {
      marked = null;
      return;
    }
    const box = graph.getBoundingBox(marked);
    if (!box) {
      return;
    }
    const scale = graph.getScale();
    const x = (box.left + box.right) / 2;
    const y = (box.top + box.bottom) / 2;
    const radius = Math.hypot(box.right - box.left, box.bottom - box.top) / 2;
    const t = elapsed / Lasting;
    context.save();
    context.lineWidth = 3 / scale;
    for (const lag of [0, 0.3]) {
      const u = Math.max(0, t - lag) / (1 - lag);
      context.strokeStyle = `rgba(255, 122, 0, ${(1 - u).toFixed(3)})`;
      context.beginPath();
      context.arc(x, y, radius + (4 + 18 * u) / scale, 0, 2 * Math.PI);
      context.stroke();
    }
    context.restore();
  };

  const tick = () => {
    frame = 0;
    graph.redraw();
    if (marked !== null) {
      frame = window.requestAnimationFrame(tick);
    }
  };

  graph.on('afterDrawing', draw);
  return {
    mark(id) {
      marked = id;
      started = window.performance.now();
      if (frame === 0) {
        frame = window.requestAnimationFrame(tick);
      }
    },
    destroy() {
      marked = null;
      window.cancelAnimationFrame(frame);
      graph.off('afterDrawing', draw);
    },
  };
}

export { createMarker };
