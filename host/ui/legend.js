// The legend on the frame: each class with its shape and colours and number
// of nodes, each relation with its line and number of links. An entry is a
// toggle button named after its class or relation: a click hides or shows
// what it stands for, Alt-click (or Alt+Enter) shows only that one. The
// legend folds away under its own button.

import { element, picture, uniqueId } from './dom.js';
import { Icons } from './icons.js';
import { escapeXml, linkMarkup, shapeMarkup } from './svg.js';

const Swatch = 18;

function classSwatch(entry) {
  const scalable = !['box', 'ellipse', 'circle', 'database', 'text'].includes(entry.shape);
  const node = {
    x: Swatch / 2, y: Swatch / 2, shape: entry.shape === 'text' ? 'box' : entry.shape,
    width: entry.shape === 'ellipse' || entry.shape === 'box' ? 16 : scalable ? 13 : 15,
    height: entry.shape === 'ellipse' || entry.shape === 'box' ? 11 : scalable ? 13 : 15,
    border: entry.border, background: entry.background,
  };
  if (entry.shape === 'image') {
    node.shape = 'box';
    node.background = '#e8eef5';
  }
  return `<svg width="${Swatch}" height="${Swatch}" viewBox="0 0 ${Swatch} ${Swatch}">` +
         `${shapeMarkup(node, false)}</svg>`;
}

function relationSwatch(entry) {
  const at = (x) => ({ x, y: Swatch / 2, width: 0, height: 0, shape: 'dot' });
  const line = linkMarkup({
    from: at(1), to: at(2 * Swatch - 3), color: entry.color, width: Math.min(entry.width || 1, 3),
    dashes: Array.isArray(entry.dashes) ? entry.dashes.map((d) => Math.max(1, d / 2)) : false,
    arrow: entry.arrow === 'none' ? 'none' : 'end',
  });
  return `<svg width="${2 * Swatch}" height="${Swatch}" viewBox="0 0 ${2 * Swatch} ${Swatch}">` +
         `<title>${escapeXml(entry.name)}</title>${line}</svg>`;
}

// model: legendModel's. shown(kind, key): whether it is shown now.
// toggle(kind, key, only): the reader's click.
function createLegend({ document, strings, model, shown, toggle }) {
  const bodyId = uniqueId(document, 'legend');
  const buttons = [];

  function entryButton(kind, entry, swatch, counted) {
    const countId = uniqueId(document, 'count');
    const button = element(document, 'button', {
      type: 'button', 'aria-pressed': 'true', 'aria-label': entry.name,
      'aria-describedby': countId, title: `${entry.name}: ${counted}`,
      onclick: (event) => toggle(kind, entry.key, event.altKey),
      onkeydown: (event) => {
        if (event.altKey && (event.key === 'Enter' || event.key === ' ')) {
          event.preventDefault();
          toggle(kind, entry.key, true);
        }
      },
    }, [picture(document, swatch),
        element(document, 'span', { class: 'tarnwick-name', text: entry.name }),
        element(document, 'span', { class: 'tarnwick-count', 'aria-hidden': 'true',
                                    text: String(entry.count) }),
        element(document, 'span', { id: countId, hidden: true, text: counted })]);
    buttons.push({ kind, key: entry.key, button });
    return element(document, 'li', {}, [button]);
  }

  const body = element(document, 'div', { id: bodyId });
  if (model.classes.length > 0) {
    body.append(element(document, 'div', { class: 'tarnwick-kind', text: strings.classes }),
                element(document, 'ul', { 'aria-label': strings.classes }, model.classes.map((entry) =>
                  entryButton('class', entry, classSwatch(entry), strings.nodes(entry.count)))));
  }
  if (model.relations.length > 0) {
    body.append(element(document, 'div', { class: 'tarnwick-kind', text: strings.relations }),
                element(document, 'ul', { 'aria-label': strings.relations }, model.relations.map((entry) =>
                  entryButton('relation', entry, relationSwatch(entry), strings.links(entry.count)))));
  }
  const fold = element(document, 'button', {
    type: 'button', 'aria-expanded': 'true', 'aria-controls': bodyId, title: strings.foldLegend,
    onclick: () => {
      const open = fold.getAttribute('aria-expanded') !== 'true';
      fold.setAttribute('aria-expanded', String(open));
      body.hidden = !open;
    },
  }, [picture(document, Icons.fold), element(document, 'span', { text: strings.legend })]);
  const region = element(document, 'section', { class: 'tarnwick-legend', role: 'region',
                                                'aria-label': strings.legend }, [fold, body]);

  function refresh() {
    for (const { kind, key, button } of buttons) {
      button.setAttribute('aria-pressed', String(shown(kind, key)));
    }
  }
  refresh();
  return { element: region, refresh };
}

export { createLegend };
