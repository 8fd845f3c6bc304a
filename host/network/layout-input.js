// What the layout is given for a drawing: the links as pairs of node indices
// and each node's box, its label measured as the drawing will write it.
import { nodeBox } from '../layout/boxes.js';

// A measure(text, fontSize, fontFace) over a canvas of the page.
export function canvasMeasure(document) {
  const context = document.createElement('canvas').getContext('2d');
  if (!context) {
    return undefined;
  }
  let font = '';
  return (text, size, face) => {
    const wanted = `${size}px ${face || 'arial'}`;
    if (wanted !== font) {
      context.font = wanted;
      font = wanted;
    }
    return context.measureText(text).width;
  };
}

// nodes and edges as mapped for the drawing (ids are node indices).
export function layoutInput(nodes, edges, frame, mode, measure) {
  const count = nodes.length;
  const input = {
    count, frame, mode,
    ends: new Int32Array(2 * edges.length),
    width: new Float64Array(count), height: new Float64Array(count), dy: new Float64Array(count),
  };
  edges.forEach((edge, i) => {
    input.ends[2 * i] = edge.from;
    input.ends[2 * i + 1] = edge.to;
  });
  nodes.forEach((node, v) => {
    const box = nodeBox({ shape: node.shape, label: node.label, size: node.size,
                          fontSize: node.font && node.font.size,
                          fontFace: node.font && node.font.face }, measure);
    input.width[v] = box.width;
    input.height[v] = box.height;
    input.dy[v] = box.dy;
  });
  return input;
}
