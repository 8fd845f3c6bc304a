// The page's nodes, links and options, mapped onto vis-network's: pure
// functions, page data in, library data out. A node's own column beats its
// group, which beats options.nodes, and an empty cell counts as not given, so
// a node whose style cell is '' takes its class's shape.

import { cylinderMargin } from './cylinder.js';
import { estimateTextWidth } from '../layout/boxes.js';

// Shape names of the page, and those people write in plans for other graph
// tools; any other name draws a rectangle.
const Shapes = {
  rect: 'box', box: 'box', rectangle: 'box', circle: 'circle', ellipse: 'ellipse',
  database: 'database', image: 'image', text: 'text', dot: 'dot', star: 'star',
  triangle: 'triangle', triangleDown: 'triangleDown', square: 'square', diamond: 'diamond',
  hexagon: 'hexagon',
};
// Shapes whose size is the radius; the others grow around their text.
const Scalable = new Set(['dot', 'star', 'triangle', 'triangleDown', 'square', 'diamond',
                          'hexagon', 'image']);

// Labels smaller than this on screen (in px) are left out until the reader
// zooms in: a thousand unreadable labels are only a grey smudge.
const SmallestLabel = 8;

// Behind a label that stands outside its shape (or is the shape), so that
// links do not run through it.
const LabelBackground = 'rgba(255, 255, 255, 0.85)';

const Defaults = {
  width: '400px', height: '400px', borderColor: '#2b7ce9', backgroundColor: '#97c2fc',
  highlightColor: '#d2e5ff', fontColor: '#343434', fontFace: 'arial', fontSize: 14, radius: 5,
  radiusMin: 5, radiusMax: 20, linkColor: '#343434', linkWidth: 1, linkLength: 100,
  dashLength: 10, dashGap: 5, dotLength: 2, dotGap: 4,
};

// Fonts that hold Hangul and Hanja, after the page's own: where the page's
// font is missing (a plan names 함초롬바탕, which few machines have), the
// browser finds the letters in the first of these it has, rather than asking
// the system for each letter anew, which for a thousand labels of Korean names
// takes it several times as long to measure them.
const KoreanFonts = '"Noto Sans CJK KR", "Malgun Gothic", "Apple SD Gothic Neo", NanumGothic';

function fontList(face) {
  return `${face}, ${KoreanFonts}`;
}

function given(value) {
  return value !== undefined && value !== null && value !== '';
}

// The first source that gives the property.
function pick(name, ...sources) {
  for (const source of sources) {
    if (source && given(source[name])) {
      return source[name];
    }
  }
  return undefined;
}

function numberOr(value, fallback) {
  const n = Number(value);
  return given(value) && Number.isFinite(n) ? n : fallback;
}

function cssSize(value, fallback) {
  if (!given(value)) {
    return fallback;
  }
  return typeof value === 'number' ? `${value}px` : String(value);
}

// A node drawn as its picture carries the group "<class>_image"; it is still of
// that class, so it takes the class's colours.
function groupOf(groups, name) {
  if (!groups || !given(name)) {
    return {};
  }
  const key = String(name);
  if (Object.hasOwn(groups, key)) {
    return groups[key] || {};
  }
  const base = key.endsWith('_image') ? key.slice(0, -'_image'.length) : '';
  return base && Object.hasOwn(groups, base) ? groups[base] || {} : {};
}

function shapeOf(style) {
  return given(style) && Object.hasOwn(Shapes, style) ? Shapes[style] : 'box';
}

// The vis-network node for one row; `id` is the row's index, as ids of the page
// need not be unique.
function mapNode(row, id, options, placeholder) {
  const nodeOptions = (options && options.nodes) || {};
  const group = groupOf(options && options.groups, row.group);
  const from = (name, fallback) => {
    const value = pick(name, row, group, nodeOptions);
    return value === undefined ? fallback : value;
  };
  const shape = shapeOf(from('style'));
  const border = from('borderColor', Defaults.borderColor);
  const background = from('backgroundColor', Defaults.backgroundColor);
  const highlight = from('highlightColor', Defaults.highlightColor);
  const radius = numberOr(from('radius'), Defaults.radius);
  const node = {
    id,
    label: given(row.text) ? String(row.text) : undefined,
    shape,
    color: {
      border, background,
      highlight: { border, background: highlight },
      hover: { border, background },
    },
    font: {
      color: from('fontColor', Defaults.fontColor),
      face: fontList(from('fontFace', Defaults.fontFace)),
      size: numberOr(from('fontSize'), Defaults.fontSize),
    },
  };
  if (node.label !== undefined && (Scalable.has(shape) || shape === 'text')) {
    node.font.background = LabelBackground;
  }
  if (shape === 'database' && node.label !== undefined) {
    // vis-network reads a shape's margin only when it makes the shape: the
    // label's width is estimated here, before the node is handed over.
    const lines = node.label.split('\n');
    node.margin = cylinderMargin(
        Math.max(...lines.map((line) => estimateTextWidth(line, node.font.size))),
        lines.length * node.font.size);
  }
  if (Scalable.has(shape)) {
    // A picture stands as tall as the class's circle is wide.
    node.size = shape === 'image' ? 2 * radius : radius;
    if (given(row.value)) {
      node.value = numberOr(row.value, undefined);
    }
  }
  if (shape === 'image') {
    node.image = from('image', placeholder);
    node.brokenImage = placeholder;
  }
  if (given(row.title)) {
    node.title = String(row.title);
  }
  if (given(row.x) && given(row.y)) {
    node.x = numberOr(row.x, 0);
    node.y = numberOr(row.y, 0);
    node.fixed = { x: true, y: true };
  }
  return node;
}

// The first row of each id: links name nodes by id.
function rowsById(nodeRows) {
  const rows = new Map();
  nodeRows.forEach((row, index) => {
    const key = String(row.id);
    if (!rows.has(key)) {
      rows.set(key, index);
    }
  });
  return rows;
}

const LinkStyles = {
  line: {},
  arrow: { arrows: { middle: { enabled: true } } },
  'arrow-end': { arrows: { to: { enabled: true } } },
  'moving-arrows': { movingArrows: true },
  'dash-line': { dashes: 'dash' },
  'dot-line': { dashes: 'dot' },
};

// The vis-network edge for one link row, or null when an end names no node.
function mapLink(row, id, nodeIds, options) {
  const linkOptions = (options && options.links) || {};
  const from = nodeIds.get(String(row.from));
  const to = nodeIds.get(String(row.to));
  if (from === undefined || to === undefined) {
    return null;
  }
  const value = (name, fallback) => {
    const found = pick(name, row, linkOptions);
    return found === undefined ? fallback : found;
  };
  const color = String(value('color', Defaults.linkColor));
  const style = Object.hasOwn(LinkStyles, value('style')) ? LinkStyles[value('style')] : {};
  const edge = {
    id, from, to,
    color: { color, highlight: color, hover: color, inherit: false },
    width: numberOr(value('width'), Defaults.linkWidth),
    length: numberOr(value('length'), Defaults.linkLength),
    dashes: false,
    arrows: { to: { enabled: false }, middle: { enabled: false }, from: { enabled: false } },
    font: {
      color: value('fontColor', Defaults.fontColor),
      face: fontList(value('fontFace', Defaults.fontFace)),
      size: numberOr(value('fontSize'), Defaults.fontSize),
    },
  };
  if (style.arrows) {
    Object.assign(edge.arrows, style.arrows);
  }
  if (style.dashes === 'dash') {
    edge.dashes = [numberOr(value('dashlength'), Defaults.dashLength),
                   numberOr(value('dashgap'), Defaults.dashGap)];
  } else if (style.dashes === 'dot') {
    edge.dashes = [Defaults.dotLength, Defaults.dotGap];
  }
  if (style.movingArrows) {
    edge.movingArrows = true;
  }
  if (given(row.text)) {
    edge.label = String(row.text);
  }
  if (given(row.title)) {
    edge.title = String(row.title);
  }
  if (given(row.value)) {
    edge.value = numberOr(row.value, undefined);
  }
  return edge;
}

// Every link is drawn, but only the first between two nodes pulls them together:
// ten links between a pair would make a spring ten times as stiff, and the
// layout would shake instead of settling.
function mapLinks(linkRows, nodeIds, options) {
  const edges = [];
  const unresolved = [];
  const springs = new Set();
  linkRows.forEach((row, index) => {
    const edge = mapLink(row, index, nodeIds, options);
    if (!edge) {
      unresolved.push(index);
      return;
    }
    const pair = edge.from < edge.to ? `${edge.from} ${edge.to}` : `${edge.to} ${edge.from}`;
    if (edge.from === edge.to || springs.has(pair)) {
      edge.physics = false;
    }
    springs.add(pair);
    edges.push(edge);
  });
  return { edges, unresolved };
}

// The frame's background: a colour, or {fill, stroke, strokeWidth}.
function frameStyle(background) {
  if (!given(background)) {
    return {};
  }
  if (typeof background === 'object') {
    return {
      backgroundColor: given(background.fill) ? String(background.fill) : '',
      border: given(background.stroke)
          ? `${numberOr(background.strokeWidth, 1)}px solid ${background.stroke}` : '',
    };
  }
  return { backgroundColor: String(background) };
}

// vis-network's options for the page's options. The page's stabilize: false
// asks to see the nodes move into place; either way the layout settles.
function mapOptions(options) {
  const page = options || {};
  const nodeOptions = page.nodes || {};
  return {
    width: cssSize(page.width, Defaults.width),
    height: cssSize(page.height, Defaults.height),
    autoResize: true,
    nodes: {
      borderWidth: 1,
      borderWidthSelected: 2,
      shapeProperties: { useBorderWithImage: true },
      scaling: {
        min: numberOr(nodeOptions.radiusMin, Defaults.radiusMin),
        max: numberOr(nodeOptions.radiusMax, Defaults.radiusMax),
        label: { drawThreshold: SmallestLabel },
      },
    },
    edges: { smooth: false, selectionWidth: 1, hoverWidth: 0.5,
             scaling: { label: { drawThreshold: SmallestLabel } } },
    interaction: {
      hover: true,
      tooltipDelay: 150,
      selectable: page.selectable !== false,
      selectConnectedEdges: false,
      multiselect: true,
      dragNodes: true,
      dragView: true,
      zoomView: true,
    },
    layout: { randomSeed: 7, improvedLayout: false },
  };
}

export { mapNode, rowsById, mapLink, mapLinks, mapOptions, frameStyle };
