// The neighbourhood of the selection: everything else is dimmed (pale shapes,
// labels and links, faint pictures) until the selection is cleared. Only the
// nodes and links whose look changes are handed to vis-network, and their
// own look is kept to be given back.

import { paler } from './colours.js';

const Share = 0.18;  // of the colour left in a dimmed one
const FaintPicture = 0.25;

// rgb(colour): [r, g, b] of any CSS colour.
function createDimming({ nodes, edges, rgb }) {
  const ownNode = new Map();
  const ownEdge = new Map();
  const dimmedNodes = new Set();
  const dimmedEdges = new Set();
  const pale = (colour) => paler(rgb(colour), Share);

  function nodeLook(id, dim) {
    if (!ownNode.has(id)) {
      const node = nodes.get(id);
      ownNode.set(id, { color: node.color, font: node.font,
                        opacity: node.opacity === undefined ? 1 : node.opacity });
    }
    const own = ownNode.get(id);
    if (!dim) {
      return { id, ...own };
    }
    const border = pale(own.color.border);
    const background = pale(own.color.background);
    return {
      id, opacity: FaintPicture,
      color: { border, background, highlight: { border, background }, hover: { border, background } },
      font: { ...own.font, color: pale(own.font.color) },
    };
  }

  function edgeLook(id, dim) {
    if (!ownEdge.has(id)) {
      ownEdge.set(id, edges.get(id).color);
    }
    const own = ownEdge.get(id);
    if (!dim) {
      return { id, color: own };
    }
    const colour = pale(own.color);
    return { id, color: { ...own, color: colour, highlight: colour, hover: colour } };
  }

  function change(set, dataSet, look, ids, keep) {
    const changes = [];
    for (const id of ids) {
      const dim = !keep.has(id);
      if (dim !== set.has(id)) {
        changes.push(look(id, dim));
        if (dim) {
          set.add(id);
        } else {
          set.delete(id);
        }
      }
    }
    if (changes.length > 0) {
      dataSet.update(changes);
    }
  }

  let active = false;

  // keep: { nodes, edges }, sets of the ids that stay as they are.
  function show(keep) {
    change(dimmedNodes, nodes, nodeLook, nodes.getIds(), keep.nodes);
    change(dimmedEdges, edges, edgeLook, edges.getIds(), keep.edges);
    active = true;
  }

  function clear() {
    const all = { has: () => true };
    change(dimmedNodes, nodes, nodeLook, [...dimmedNodes], all);
    change(dimmedEdges, edges, edgeLook, [...dimmedEdges], all);
    active = false;
  }

  return {
    show, clear,
    get active() {
      return active;
    },
    // A node's or link's look without the dimming, for the SVG export.
    ownNode: (node) => (dimmedNodes.has(node.id) ? { ...node, ...nodeLook(node.id, false) } : node),
    ownEdge: (edge) => (dimmedEdges.has(edge.id) ? { ...edge, ...edgeLook(edge.id, false) } : edge),
  };
}

export { createDimming };
