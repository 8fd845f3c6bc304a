// The view in the address's # part, so that it can be bookmarked or sent: the
// selected node, the hidden classes and relations, and the zoom (scale and the
// graph point at the frame's centre):
//
//     #node=kimchi&hidden=sauce,region&hidden-links=made%20with&zoom=1.5,120,-40
//
// Each item is percent-encoded, so commas and ampersands in names survive.
// Whatever else the # part holds is kept, in its place; what cannot be read
// is ignored. A graph in an element other than #mynetwork prefixes its keys
// with the element's id and a dot, so two graphs keep their own views.

const Keys = { node: 'node', hiddenClasses: 'hidden', hiddenRelations: 'hidden-links',
               zoom: 'zoom' };
const LongestHash = 20000;
const SmallestScale = 0.01;
const LargestScale = 100;
const FarthestPoint = 1e7;

function decodePart(text) {
  try {
    return decodeURIComponent(text);
  } catch {
    return null;
  }
}

function list(text) {
  if (text === '') {
    return [];
  }
  const items = text.split(',').map(decodePart);
  return items.every((item) => item !== null) ? [...new Set(items)] : [];
}

function zoomOf(text) {
  const parts = text.split(',');
  if (parts.length !== 3 || parts.some((part) => !/^[-+]?(\d+\.?\d*|\.\d+)(e[-+]?\d+)?$/i.test(part))) {
    return null;
  }
  const [scale, x, y] = parts.map(Number);
  if (!(scale >= SmallestScale && scale <= LargestScale) || Math.abs(x) > FarthestPoint ||
      Math.abs(y) > FarthestPoint) {
    return null;
  }
  return { scale, x, y };
}

function keyName(key, prefix) {
  return prefix ? `${prefix}.${key}` : key;
}

// hash: location.hash, with or without its '#'. Gives the view and `rest`,
// the parts of the # part that are not this view's.
function decodeView(hash, prefix = '') {
  const view = { node: null, hiddenClasses: [], hiddenRelations: [], zoom: null, rest: [] };
  let text = typeof hash === 'string' ? hash : '';
  if (text.startsWith('#')) {
    text = text.slice(1);
  }
  if (text.length > LongestHash) {
    return view;
  }
  for (const part of text.split('&')) {
    if (part === '') {
      continue;
    }
    const equals = part.indexOf('=');
    const key = decodePart(equals < 0 ? part : part.slice(0, equals));
    const value = equals < 0 ? '' : part.slice(equals + 1);
    if (key === keyName(Keys.node, prefix)) {
      const node = decodePart(value);
      view.node = node === '' ? null : node;
    } else if (key === keyName(Keys.hiddenClasses, prefix)) {
      view.hiddenClasses = list(value);
    } else if (key === keyName(Keys.hiddenRelations, prefix)) {
      view.hiddenRelations = list(value);
    } else if (key === keyName(Keys.zoom, prefix)) {
      view.zoom = zoomOf(value);
    } else {
      view.rest.push(part);
    }
  }
  return view;
}

function number(value, digits) {
  return String(Number(value.toFixed(digits)));
}

// The # part (without '#') for a view; `rest` as decodeView gave it.
function encodeView(view, prefix = '') {
  const parts = [...(view.rest || [])];
  const add = (key, value) => parts.push(`${encodeURIComponent(keyName(key, prefix))}=${value}`);
  if (view.node !== null && view.node !== undefined && view.node !== '') {
    add(Keys.node, encodeURIComponent(String(view.node)));
  }
  for (const [name, key] of [['hiddenClasses', Keys.hiddenClasses],
                             ['hiddenRelations', Keys.hiddenRelations]]) {
    if (view[name] && view[name].length > 0) {
      add(key, view[name].map((item) => encodeURIComponent(String(item))).join(','));
    }
  }
  const zoom = view.zoom;
  if (zoom && Number.isFinite(zoom.scale) && Number.isFinite(zoom.x) && Number.isFinite(zoom.y)) {
    const scale = Math.min(LargestScale, Math.max(SmallestScale, zoom.scale));
    add(Keys.zoom, `${number(scale, 4)},${number(zoom.x, 1)},${number(zoom.y, 1)}`);
  }
  return parts.join('&');
}

export { decodeView, encodeView };
