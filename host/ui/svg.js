// The whole graph as an SVG picture, written from the nodes' positions and
// sizes: shapes, colours, labels, and links with their colours, dashes and
// arrows. A standalone file (XML declaration, xmlns, viewBox) that browsers
// and SVG editors open; text is escaped, and characters XML cannot hold are
// left out.
//
// nodes: [{ x, y, shape, width, height, border, background, label, font:
//   { size, face, color }, image, labelY }] where width and height are the
//   shape's (a picture's as drawn), labelY where the label's middle stands
//   below the node's centre (the label sits inside the shapes that hold it
//   and under the others).
// links: [{ from, to, color, width, dashes, arrow }] with from and to nodes of
//   the list, dashes false or [dash, gap], arrow 'none' | 'end' | 'middle' |
//   'moving'.

import { cylinderLabelMiddle } from '../network/cylinder.js';

const Inside = new Set(['box', 'ellipse', 'circle', 'database', 'text']);
const Padding = 20;
const LineHeight = 1.2;

// Characters XML 1.0 allows, less the markup ones, which are escaped.
function escapeXml(text) {
  return String(text)
      .replace(/[^\t\n\r\u0020-\ud7ff\ue000-\ufffd\u{10000}-\u{10ffff}]/gu, '')
      .replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
      .replace(/"/g, '&quot;').replace(/'/g, '&apos;');
}

function n(value) {
  return String(Math.round(value * 100) / 100);
}

function attributes(values) {
  return Object.entries(values)
      .filter(([, value]) => value !== undefined && value !== null && value !== '')
      .map(([name, value]) => ` ${name}="${typeof value === 'number' ? n(value) : escapeXml(value)}"`)
      .join('');
}

function points(list) {
  return list.map(([x, y]) => `${n(x)},${n(y)}`).join(' ');
}

function regular(x, y, r, count, turn) {
  return Array.from({ length: count }, (_, i) => {
    const angle = turn + (2 * Math.PI * i) / count;
    return [x + r * Math.cos(angle), y + r * Math.sin(angle)];
  });
}

// vis-network's outlines, so the picture matches the screen.
function triangle(x, y, r, down) {
  const side = 2 * r;
  const inner = (Math.sqrt(3) / 6) * side;
  const height = Math.sqrt(side * side - r * r);
  const sign = down ? -1 : 1;
  return [[x, y - sign * (height - inner)], [x + r, y + sign * inner], [x - r, y + sign * inner]];
}

function star(x, y, r) {
  const scaled = r * 0.82;
  const cy = y + 0.1 * scaled;
  return Array.from({ length: 10 }, (_, i) => {
    const radius = i % 2 === 0 ? scaled * 1.3 : scaled * 0.5;
    return [x + radius * Math.sin((i * 2 * Math.PI) / 10), cy - radius * Math.cos((i * 2 * Math.PI) / 10)];
  });
}

function cylinder(x, y, w, h) {
  const left = x - w / 2;
  const right = x + w / 2;
  const top = y - h / 2;
  const rim = h / 3;
  const rx = w / 2;
  const ry = rim / 2;
  return `M${n(left)},${n(top + ry)} A${n(rx)},${n(ry)} 0 0 1 ${n(right)},${n(top + ry)} ` +
         `A${n(rx)},${n(ry)} 0 0 1 ${n(left)},${n(top + ry)} Z ` +
         `M${n(right)},${n(top + ry)} L${n(right)},${n(top + h - ry)} ` +
         `A${n(rx)},${n(ry)} 0 0 1 ${n(left)},${n(top + h - ry)} L${n(left)},${n(top + ry)}`;
}

function shapeOf(node, pictures) {
  const { x, y, width: w, height: h } = node;
  const r = Math.min(w, h) / 2;
  const paint = { fill: node.background, stroke: node.border, 'stroke-width': 1 };
  switch (node.shape) {
    case 'box':
      return `<rect${attributes({ x: x - w / 2, y: y - h / 2, width: w, height: h, rx: 6, ...paint })}/>`;
    case 'ellipse':
      return `<ellipse${attributes({ cx: x, cy: y, rx: w / 2, ry: h / 2, ...paint })}/>`;
    case 'circle':
    case 'dot':
      return `<circle${attributes({ cx: x, cy: y, r: Math.max(w, h) / 2, ...paint })}/>`;
    case 'database':
      return `<path${attributes({ d: cylinder(x, y, w, h), ...paint })}/>`;
    case 'square':
      return `<rect${attributes({ x: x - w / 2, y: y - h / 2, width: w, height: h, ...paint })}/>`;
    case 'diamond':
      return `<polygon${attributes({ points: points([[x, y - r], [x + r, y], [x, y + r], [x - r, y]]), ...paint })}/>`;
    case 'triangle':
    case 'triangleDown':
      return `<polygon${attributes({ points: points(triangle(x, y, r, node.shape === 'triangleDown')), ...paint })}/>`;
    case 'star':
      return `<polygon${attributes({ points: points(star(x, y, r)), ...paint })}/>`;
    case 'hexagon':
      return `<polygon${attributes({ points: points(regular(x, y, r, 6, 0)), ...paint })}/>`;
    case 'image': {
      const frame = { x: x - w / 2, y: y - h / 2, width: w, height: h };
      const picture = pictures && node.image
          ? `<image${attributes({ ...frame, href: node.image, preserveAspectRatio: 'xMidYMid meet' })}/>`
          : `<rect${attributes({ ...frame, fill: '#eeeeee' })}/>`;
      return `${picture}<rect${attributes({ ...frame, fill: 'none', stroke: node.border, 'stroke-width': 1 })}/>`;
    }
    default:
      return '';  // text: the label alone
  }
}

function labelOf(node) {
  if (node.label === undefined || node.label === null || node.label === '') {
    return '';
  }
  const font = node.font || {};
  const size = font.size || 14;
  const lines = String(node.label).split('\n');
  const inside = Inside.has(node.shape);
  let below = inside ? 0 : node.height / 2 + 2 + (lines.length * size * LineHeight) / 2;
  if (node.shape === 'database') {
    below = cylinderLabelMiddle(node.height);
  }
  const middle = node.y + (node.labelY !== undefined ? node.labelY : below);
  const first = middle - ((lines.length - 1) * size * LineHeight) / 2;
  const spans = lines.map((line, i) =>
    `<tspan${attributes({ x: node.x, y: first + i * size * LineHeight })}>${escapeXml(line)}</tspan>`);
  return `<text${attributes({
    'font-family': font.face, 'font-size': size, fill: font.color || '#343434',
    'text-anchor': 'middle', 'dominant-baseline': 'central',
  })}>${spans.join('')}</text>`;
}

// How far from a node's centre, towards `angle`, its outline lies.
function toBorder(node, angle) {
  const a = node.width / 2;
  const b = node.height / 2;
  const cos = Math.cos(angle);
  const sin = Math.sin(angle);
  if (['box', 'database', 'square', 'image', 'text'].includes(node.shape)) {
    return Math.min(cos === 0 ? Infinity : a / Math.abs(cos), sin === 0 ? Infinity : b / Math.abs(sin));
  }
  return (a * b) / Math.hypot(b * cos, a * sin) || 0;
}

function arrowHead(x, y, angle, length, color) {
  const back = (turn) => [x - length * Math.cos(angle + turn), y - length * Math.sin(angle + turn)];
  return `<polygon${attributes({ points: points([[x, y], back(0.35), back(-0.35)]), fill: color })}/>`;
}

function linkOf(link) {
  const { from, to } = link;
  const width = link.width || 1;
  const stroke = {
    stroke: link.color, 'stroke-width': width,
    'stroke-dasharray': Array.isArray(link.dashes) ? link.dashes.join(' ') : undefined,
  };
  if (from === to) {
    const r = Math.max(from.width, from.height) / 2;
    return `<circle${attributes({ cx: from.x + r, cy: from.y - r, r: r * 0.75, fill: 'none', ...stroke })}/>`;
  }
  const angle = Math.atan2(to.y - from.y, to.x - from.x);
  const parts = [`<line${attributes({ x1: from.x, y1: from.y, x2: to.x, y2: to.y, ...stroke })}/>`];
  const length = 10 + 5 * width;
  if (link.arrow === 'end') {
    const reach = toBorder(to, angle + Math.PI);
    parts.push(arrowHead(to.x - reach * Math.cos(angle), to.y - reach * Math.sin(angle), angle,
                         length, link.color));
  } else if (link.arrow === 'middle' || link.arrow === 'moving') {
    const along = link.arrow === 'middle' ? [0.5] : [0.25, 0.5, 0.75];
    for (const t of along) {
      const x = from.x + (to.x - from.x) * t + (length / 2) * Math.cos(angle);
      const y = from.y + (to.y - from.y) * t + (length / 2) * Math.sin(angle);
      parts.push(arrowHead(x, y, angle, link.arrow === 'middle' ? length : 7 * 1.5, link.color));
    }
  }
  return parts.join('');
}

// A label's width, roughly: Hangul, Hanja and other wide characters a font
// size wide, the rest a little over half.
function textWidth(text, size) {
  let width = 0;
  for (const char of text) {
    width += /[\u1100-\u115f\u2e80-\ua4cf\uac00-\ud7a3\uf900-\ufaff\ufe30-\ufe4f\uff00-\uff60\u{20000}-\u{3fffd}]/u.test(char)
        ? size : 0.6 * size;
  }
  return width;
}

function extent(nodes) {
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  for (const node of nodes) {
    let below = node.height / 2;
    let half = node.width / 2;
    if (node.label && !Inside.has(node.shape)) {
      const size = (node.font && node.font.size) || 14;
      const lines = String(node.label).split('\n');
      below += 2 + lines.length * size * LineHeight;
      half = Math.max(half, Math.max(...lines.map((line) => textWidth(line, size))) / 2);
    }
    left = Math.min(left, node.x - half);
    right = Math.max(right, node.x + half);
    top = Math.min(top, node.y - node.height / 2);
    bottom = Math.max(bottom, node.y + below);
  }
  if (left === Infinity) {
    return { left: 0, top: 0, width: 1, height: 1 };
  }
  return { left, top, width: right - left, height: bottom - top };
}

// options: { background, title, pictures (false draws a picture's frame
// without it), view ({ left, top, width, height } in graph units: that part
// of the graph, as the screen shows it; by default all of it) }.
function writeSvg(nodes, links, options = {}) {
  const area = options.view || extent(nodes);
  const pad = options.view ? 0 : Padding;
  const box = { x: area.left - pad, y: area.top - pad, width: area.width + 2 * pad,
                height: area.height + 2 * pad };
  const lines = [
    '<?xml version="1.0" encoding="UTF-8"?>',
    `<svg xmlns="http://www.w3.org/2000/svg" version="1.1"${attributes({
      width: Math.ceil(options.width || box.width), height: Math.ceil(options.height || box.height),
      viewBox: `${n(box.x)} ${n(box.y)} ${n(box.width)} ${n(box.height)}`,
    })}>`,
  ];
  if (options.title) {
    lines.push(`<title>${escapeXml(options.title)}</title>`);
  }
  lines.push(`<rect${attributes({ ...box, fill: options.background || '#ffffff' })}/>`);
  lines.push('<g class="links" stroke-linecap="butt">');
  for (const link of links) {
    lines.push(linkOf(link));
  }
  lines.push('</g>', '<g class="nodes">');
  for (const node of nodes) {
    lines.push(`<g>${shapeOf(node, options.pictures !== false)}${labelOf(node)}</g>`);
  }
  lines.push('</g>', '</svg>', '');
  return lines.join('\n');
}

export { writeSvg, escapeXml, extent, toBorder, shapeOf as shapeMarkup, linkOf as linkMarkup };
