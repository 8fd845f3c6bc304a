// Labels readable at every zoom. vis-network leaves out labels that would be
// too small on screen (mapping.js sets the threshold); the node
// under the pointer and the selected ones still show theirs, drawn at a size
// that can be read. (mapping.js also gives labels outside their shape a
// light background and puts a database node's label in the cylinder's body.)

const HoverSize = 12;  // px on screen
const LabelBackground = 'rgba(255, 255, 255, 0.85)';  // as mapping.js gives labels outside shapes

// The smallest label, in pixels on screen, that vis-network draws (as
// mapping.js sets it); it fades the labels in over the pixel below.
const SmallestLabel = 8;

function measureWith(document) {
  const context = document.createElement('canvas').getContext('2d');
  return (text, font) => {
    if (!context) {
      return { width: text.length * font.size * 0.6, height: font.size };
    }
    context.font = `${font.size}px ${font.face}`;
    const lines = String(text).split('\n');
    return {
      width: Math.max(...lines.map((line) => context.measureText(line).width)),
      height: lines.length * font.size,
    };
  };
}

// Draws, after vis-network, the labels it left out of the hovered and
// selected nodes. Gives a function that stops it.
function showSmallLabels(graph, nodes) {
  let hovered = null;
  const onHover = (event) => {
    hovered = event.node;
    graph.redraw();
  };
  const onBlur = () => {
    hovered = null;
    graph.redraw();
  };
  const draw = (context) => {
    const scale = graph.getScale();
    const ids = new Set(graph.getSelectedNodes());
    if (hovered !== null) {
      ids.add(hovered);
    }
    for (const id of ids) {
      const node = nodes.get(id);
      if (!node || !node.label || node.hidden || node.font.size * scale >= SmallestLabel - 1) {
        continue;
      }
      const box = graph.getBoundingBox(id);
      if (!box) {
        continue;
      }
      const size = HoverSize / scale;
      const lines = String(node.label).split('\n');
      context.save();
      context.font = `${size}px ${node.font.face}`;
      context.textAlign = 'center';
      context.textBaseline = 'top';
      const width = Math.max(...lines.map((line) => context.measureText(line).width));
      const x = (box.left + box.right) / 2;
      const top = box.bottom + 2 / scale;
      const pad = 2 / scale;
      context.fillStyle = LabelBackground;
      context.fillRect(x - width / 2 - pad, top - pad, width + 2 * pad, lines.length * size * 1.2 + 2 * pad);
      context.fillStyle = node.font.color && !/^rgba/.test(node.font.color) ? node.font.color : '#222';
      lines.forEach((line, i) => context.fillText(line, x, top + i * size * 1.2));
      context.restore();
    }
  };
  graph.on('hoverNode', onHover);
  graph.on('blurNode', onBlur);
  graph.on('afterDrawing', draw);
  return () => {
    graph.off('hoverNode', onHover);
    graph.off('blurNode', onBlur);
    graph.off('afterDrawing', draw);
  };
}

export { SmallestLabel, measureWith, showSmallLabels };
