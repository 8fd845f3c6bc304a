// What makes a drawing of a graph hard to read, counted from its final
// positions: pairs of node boxes that overlap, and pairs of links that cross.
import { countCrossings } from '../host/layout/crossings.js';

// boxes: [{x, y, width, height}] (centre and size). Pairs whose boxes overlap
// by more than `slack` pixels each way.
export function overlappingBoxes(boxes, slack = 0.5) {
  const order = boxes.map((_, i) => i).sort((a, b) => (boxes[a].x - boxes[a].width / 2) -
                                                      (boxes[b].x - boxes[b].width / 2));
  let pairs = 0;
  for (let i = 0; i < order.length; ++i) {
    const a = boxes[order[i]];
    for (let j = i + 1; j < order.length; ++j) {
      const b = boxes[order[j]];
      if (b.x - b.width / 2 >= a.x + a.width / 2 - slack) {
        break;
      }
      if (Math.abs(a.x - b.x) < (a.width + b.width) / 2 - slack &&
          Math.abs(a.y - b.y) < (a.height + b.height) / 2 - slack) {
        ++pairs;
      }
    }
  }
  return pairs;
}

// points: [{x, y}] by node; links: [[from, to]]. Pairs of links with no end in
// common whose lines cross, as the layout counts them.
export function linkCrossings(points, links) {
  return countCrossings((v) => points[v], links);
}

// Run in the page: each drawn node's box {x, y, width, height} (centre and
// size), its shape and its label, from vis-network's own sizes of them after
// drawing. Labels of the shapes that carry them inside are in the shape; the
// others' hang under the shape.
export function drawnBoxes() {
  const LabelUnder = ['dot', 'star', 'triangle', 'triangleDown', 'square', 'diamond', 'hexagon',
                      'image', 'icon', 'circularImage'];
  const graph = network.visNetwork;
  return network.nodes.getIds().map((id) => {
    const node = graph.body.nodes[id];
    const { x, y } = node;
    const { width, height } = node.shape;
    const label = node.labelModule.size;
    if (!LabelUnder.includes(node.options.shape) || !(label.width > 0)) {
      return { id, x, y, width, height };
    }
    const left = Math.min(x - width / 2, x - label.width / 2);
    const right = Math.max(x + width / 2, x + label.width / 2);
    const top = y - height / 2;
    const bottom = y + height / 2 + label.height;
    return { id, x: (left + right) / 2, y: (top + bottom) / 2, width: right - left,
             height: bottom - top };
  });
}
