// What the legend shows, worked out from the page's rows and options: each
// class with its shape, colours and number of nodes, each relation with its
// line (colour, dashes, arrow) and number of links. A class is a node's group
// (a node drawn as its picture carries "<class>_image"); a relation is a
// link's title, the relation's name on a Tarnwick page, or its colour and
// style where a page gives links no title.
//
// A class none of whose nodes has a label is left out, with its nodes: the
// page's own placeholder row (a white dot, selected at start) is not part of
// the plan, and neither search nor the legend should offer it.

import { mapNode, mapLinks, rowsById } from '../network/mapping.js';

function given(value) {
  return value !== undefined && value !== null && value !== '';
}

const Entities = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: '\u00a0' };

// The text of a title, which may hold HTML.
function plainText(html) {
  return String(html)
      .replace(/<[^>]*>/g, ' ')
      .replace(/&(#x[0-9a-f]+|#[0-9]+|[a-z]+);/gi, (whole, name) => {
        if (name[0] === '#') {
          const code = name[1] === 'x' || name[1] === 'X'
              ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
          return code > 0 && code <= 0x10ffff ? String.fromCodePoint(code) : whole;
        }
        return Object.hasOwn(Entities, name.toLowerCase()) ? Entities[name.toLowerCase()] : whole;
      })
      .replace(/\s+/g, ' ')
      .trim();
}

function readable(name) {
  return String(name).replace(/_+/g, ' ').trim();
}

// The class of a node row, as mapping reads its group.
function classOf(row, groups) {
  if (!given(row.group)) {
    return '';
  }
  const key = String(row.group);
  if (groups && !Object.hasOwn(groups, key) && key.endsWith('_image')) {
    const base = key.slice(0, -'_image'.length);
    if (base && Object.hasOwn(groups, base)) {
      return base;
    }
  }
  return key;
}

function lineOf(edge) {
  let arrow = 'none';
  if (edge.movingArrows) {
    arrow = 'moving';
  } else if (edge.arrows.to.enabled) {
    arrow = 'end';
  } else if (edge.arrows.middle.enabled) {
    arrow = 'middle';
  }
  return { color: edge.color.color, width: edge.width, dashes: edge.dashes, arrow };
}

// nodeRows, linkRows: the rows as the network read them; options: the page's.
// noClass: the name of the class of nodes without a group. mapped: the links
// as mapping.js made them for the drawing (ids are link rows), if at hand.
function legendModel(nodeRows, linkRows, options = {}, noClass = '', mapped = null) {
  const groups = options.groups || {};
  const byKey = new Map();
  for (const key of Object.keys(groups)) {
    byKey.set(key, null);
  }
  const nodeClass = nodeRows.map((row) => classOf(row, groups));
  const labelled = new Set();
  nodeRows.forEach((row, index) => {
    const key = nodeClass[index];
    let entry = byKey.get(key);
    if (!entry) {
      const look = mapNode({ group: key, text: 'x' }, 0, options, '');
      entry = {
        key, name: key === '' ? noClass : readable(key), shape: look.shape,
        border: look.color.border, background: look.color.background,
        count: 0, rows: [],
      };
      byKey.set(key, entry);
    }
    entry.count += 1;
    entry.rows.push(index);
    if (given(row.text)) {
      labelled.add(key);
    }
  });
  const classes = [...byKey.values()].filter((entry) => entry && labelled.has(entry.key));
  const listed = new Set(classes.map((entry) => entry.key));
  nodeRows.forEach((row, index) => {
    if (!listed.has(nodeClass[index])) {
      nodeClass[index] = null;
    }
  });

  const edges = mapped || mapLinks(linkRows, rowsById(nodeRows), options).edges;
  const linkRelation = linkRows.map(() => null);
  const relations = new Map();
  for (const edge of edges) {
    const row = linkRows[edge.id];
    const line = lineOf(edge);
    const title = given(row.title) ? plainText(row.title) : '';
    const key = title !== '' ? title : `${line.color} ${given(row.style) ? row.style : 'line'}`;
    let entry = relations.get(key);
    if (!entry) {
      entry = { key, name: key, ...line, count: 0, links: [] };
      relations.set(key, entry);
    }
    entry.count += 1;
    entry.links.push(edge.id);
    linkRelation[edge.id] = key;
  }
  return { classes, relations: [...relations.values()], nodeClass, linkRelation };
}

export { legendModel, plainText, classOf };
