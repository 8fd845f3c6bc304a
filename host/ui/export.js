// Export: the current view as a PNG at twice the screen's resolution, and
// the whole graph as an SVG picture written from the positions. Hidden
// classes and relations stay out of both; the neighbourhood's dimming stays
// out of the SVG.

import { writeSvg } from './svg.js';

const Scalable = new Set(['dot', 'star', 'triangle', 'triangleDown', 'square', 'diamond', 'hexagon']);

function download(window, blob, name) {
  const document = window.document;
  const address = window.URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = address;
  link.download = name;
  link.style.display = 'none';
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => window.URL.revokeObjectURL(address), 60000);
}

// The size of a node's shape as vis-network drew it, or as it would.
function shapeSize(graph, node, measure) {
  const drawn = graph.body && graph.body.nodes && graph.body.nodes[node.id];
  if (drawn && drawn.shape && drawn.shape.width > 0 && drawn.shape.height > 0) {
    return { width: drawn.shape.width, height: drawn.shape.height };
  }
  if (Scalable.has(node.shape) || node.shape === 'image') {
    const size = 2 * (node.size || 10);
    return { width: size, height: size };
  }
  const text = node.label ? measure(node.label, node.font) : { width: 0, height: node.font.size };
  const width = text.width + 10;
  const height = text.height + 10;
  switch (node.shape) {
    case 'ellipse':
      return { width: Math.max(width * 1.5, height * 2), height: height * 2 - 10 };
    case 'circle':
    case 'database':
      return { width: Math.max(width, height), height: Math.max(width, height) };
    case 'text':
      return { width: text.width, height: text.height };
    default:
      return { width, height };
  }
}

// The shown nodes and links as the SVG writer takes them.
function graphPicture(graph, nodes, edges, { measure, own = (item) => item }) {
  const shown = nodes.get({ filter: (node) => !node.hidden }).map(own);
  const positions = graph.getPositions(shown.map((node) => node.id));
  const byId = new Map();
  const pictureNodes = shown.map((node) => {
    const at = positions[node.id] || { x: 0, y: 0 };
    const size = shapeSize(graph, node, measure);
    const drawn = {
      x: at.x, y: at.y, shape: node.shape, width: size.width, height: size.height,
      border: node.color.border, background: node.color.background, label: node.label,
      font: node.font, image: node.image,
    };
    if (node.shape === 'database' && node.margin) {
      drawn.labelY = -size.height / 2 + node.margin.top + (measure(node.label || '', node.font).height) / 2;
    }
    byId.set(node.id, drawn);
    return drawn;
  });
  const pictureLinks = edges.get({ filter: (edge) => !edge.hidden }).map(own)
      .filter((edge) => byId.has(edge.from) && byId.has(edge.to))
      .map((edge) => ({
        from: byId.get(edge.from), to: byId.get(edge.to), color: edge.color.color,
        width: edge.width, dashes: edge.dashes,
        arrow: edge.movingArrows ? 'moving' : edge.arrows.to.enabled ? 'end'
            : edge.arrows.middle.enabled ? 'middle' : 'none',
      }));
  return { nodes: pictureNodes, links: pictureLinks };
}

function exportSvg({ window, graph, nodes, edges, measure, own, name, background }) {
  const { nodes: drawn, links } = graphPicture(graph, nodes, edges, { measure, own });
  const svg = writeSvg(drawn, links, { title: name, background });
  download(window, new window.Blob([svg], { type: 'image/svg+xml' }), `${name}.svg`);
  return svg;
}

function canvasBlob(canvas) {
  return new Promise((resolve, reject) => {
    try {
      canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('no picture'))), 'image/png');
    } catch (error) {
      reject(error);
    }
  });
}

// The frame's canvas drawn again with twice the pixels: vis-network sizes its
// canvas by window.devicePixelRatio, read when the graph is redrawn.
function drawSharper(window, graph, ratio) {
  const own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: () => ratio });
  try {
    graph.redraw();
  } finally {
    if (own) {
      Object.defineProperty(window, 'devicePixelRatio', own);
    } else {
      delete window.devicePixelRatio;
    }
  }
  return () => graph.redraw();
}

// The view as the SVG writer draws it, for a canvas that pictures from other
// sites have made unreadable: the pictures are left as their frames.
function viewFromSvg(window, graph, nodes, edges, { measure, own, background, canvas, ratio }) {
  const width = canvas.clientWidth;
  const height = canvas.clientHeight;
  const topLeft = graph.DOMtoCanvas({ x: 0, y: 0 });
  const bottomRight = graph.DOMtoCanvas({ x: width, y: height });
  const { nodes: drawn, links } = graphPicture(graph, nodes, edges, { measure, own });
  const svg = writeSvg(drawn, links, {
    background, pictures: false, width: width * ratio, height: height * ratio,
    view: { left: topLeft.x, top: topLeft.y, width: bottomRight.x - topLeft.x,
            height: bottomRight.y - topLeft.y },
  });
  return new Promise((resolve, reject) => {
    const image = new window.Image();
    image.onload = () => {
      const out = window.document.createElement('canvas');
      out.width = Math.round(width * ratio);
      out.height = Math.round(height * ratio);
      out.getContext('2d').drawImage(image, 0, 0, out.width, out.height);
      canvasBlob(out).then(resolve, reject);
    };
    image.onerror = () => reject(new Error('the view could not be drawn'));
    image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
  });
}

async function exportPng({ window, graph, nodes, edges, canvas, measure, own, name, background }) {
  const ratio = 2 * (window.devicePixelRatio || 1);
  const restore = drawSharper(window, graph, ratio);
  let blob;
  try {
    const out = window.document.createElement('canvas');
    out.width = canvas.width;
    out.height = canvas.height;
    const context = out.getContext('2d');
    context.fillStyle = background || '#ffffff';
    context.fillRect(0, 0, out.width, out.height);
    context.drawImage(canvas, 0, 0);
    blob = await canvasBlob(out).catch(() => null);
  } finally {
    restore();
  }
  if (!blob) {
    blob = await viewFromSvg(window, graph, nodes, edges, { measure, own, background, canvas, ratio });
  }
  download(window, blob, `${name}.png`);
  return blob;
}

export { exportPng, exportSvg, graphPicture };
