// What the layout is given for a drawing: the links as pairs of node indices
// and each node's box, its label's width estimated from its characters (a
// canvas measures a thousand labels in a font the machine lacks far more
// slowly than the layout takes).
import { nodeBox } from '../layout/boxes.js';

// nodes and edges as mapped for the drawing (ids are node indices).
export function layoutInput(nodes, edges, frame, mode) {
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
                          fontFace: node.font && node.font.face });
    input.width[v] = box.width;
    input.height[v] = box.height;
    input.dy[v] = box.dy;
  });
  return input;
}
