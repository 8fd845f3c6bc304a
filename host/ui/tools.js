// The tools over a drawn graph: the toolbar (search, fit, zoom, full window,
// export, the neighbourhood's reach), the legend, the neighbourhood of the
// selection, keys on the frame, a live region, the view in the address, and
// labels readable at every zoom. links.Network calls attachTools once it has
// drawn; everything here sits inside vis-network's own frame, so the page's
// elements are left as they are.

import { buildIndex, search } from './search.js';
import { legendModel } from './legend-model.js';
import { adjacency, neighbourhood, neighboursOf, towards } from './neighbourhood.js';
import { decodeView, encodeView } from './view-hash.js';
import { Words, fill } from './strings.js';
import { wordsFor } from '../shared/language.js';
import { fileBase } from './file-name.js';
import { addStyle } from './style.js';
import { createSearchBox } from './search-box.js';
import { createLegend } from './legend.js';
import { createToolbar } from './toolbar.js';
import { createStatus } from './status.js';
import { createVisibility } from './visibility.js';
import { createDimming } from './dimming.js';
import { colourReader } from './colours.js';
import { createFullWindow } from './full-window.js';
import { createMarker } from './marker.js';
import { listenToKeys, followable } from './keyboard.js';
import { measureWith, showSmallLabels } from './readable.js';
import { exportPng, exportSvg } from './export.js';
import { fitClear } from './fitting.js';

const ZoomStep = 1.3;
const SmallestScale = 0.02;
const LargestScale = 20;
const LandingScale = 1.2;
const HashDelay = 250;  // ms after the last change

// network: the links.Network that drew; its visNetwork, nodes and edges
// (vis-network's DataSets), nodeRows, linkRows, options and container.
// events: the bus links.Network fires its events on ('stabilized' once the
// layout has settled). select(rows): selects rows as the reader's click would
// (the page's select event fires). controls: elements the network has put on
// the frame (the layout control), taken into the toolbar.
function attachTools(network, { window, events, select, controls = [] }) {
  const document = window.document;
  const graph = network.visNetwork;
  const { nodes, edges, container } = network;
  const frame = container.querySelector('.vis-network') || container.firstElementChild;
  const strings = wordsFor(window.navigator, Words);
  const model = legendModel(network.nodeRows, network.linkRows, network.options, strings.noClass,
                            edges.get());
  const className = new Map(model.classes.map((entry) => [entry.key, entry.name]));
  const prefix = container.id && container.id !== 'mynetwork' ? container.id : '';
  const stops = [];
  addStyle(document);

  const measure = measureWith(document);
  stops.push(showSmallLabels(graph, nodes));
  const marker = createMarker(graph, window);
  stops.push(() => marker.destroy());
  const status = createStatus(document);
  stops.push(() => status.destroy());
  const visibility = createVisibility({ nodes, edges, model });
  const dimming = createDimming({ nodes, edges, rgb: colourReader(document) });
  let steps = 1;
  let around = null;
  const shownAround = () => around || (around = adjacency(visibility.shownEdges()));

  const degree = new Map();
  for (const edge of edges.get({ fields: ['from', 'to'] })) {
    degree.set(edge.from, (degree.get(edge.from) || 0) + 1);
    if (edge.to !== edge.from) {
      degree.set(edge.to, (degree.get(edge.to) || 0) + 1);
    }
  }
  const isPlanNode = (row) => row !== undefined && model.nodeClass[row] !== null &&
                              model.nodeClass[row] !== undefined;
  const labelOf = (row) => String(network.nodeRows[row].text || network.nodeRows[row].id || '')
      .replace(/[_\s]+/g, ' ').trim();

  // The search index is built when the browser is idle after drawing (or at
  // the first keystroke if that comes sooner), and searched once, so that the
  // reader's first keystroke does not wait for the search code to be compiled.
  let index = null;
  const searchIndex = () => index || (index = buildIndex(network.nodeRows
      .map((row, i) => ({ row: i, id: row.id, label: row.text }))
      .filter((entry) => isPlanNode(entry.row))));

  // ---- the view in the address
  let viewMoved = false;
  let hashTimer = 0;
  const initial = decodeView(window.location.hash, prefix);
  function writeHash() {
    hashTimer = 0;
    const row = network.getSelection().map((item) => item.row).find(isPlanNode);
    const position = graph.getViewPosition();
    const hash = encodeView({
      node: row === undefined ? null : String(network.nodeRows[row].id),
      hiddenClasses: visibility.hiddenClasses(), hiddenRelations: visibility.hiddenRelations(),
      zoom: viewMoved ? { scale: graph.getScale(), x: position.x, y: position.y } : null,
      rest: decodeView(window.location.hash, prefix).rest,
    }, prefix);
    if (hash === window.location.hash.replace(/^#/, '')) {
      return;
    }
    const address = window.location.href.replace(/#.*$/, '') + (hash === '' ? '' : `#${hash}`);
    try {
      window.history.replaceState(window.history.state, '', address);
    } catch {
      window.location.replace(`#${hash}`);
    }
  }
  function viewChanged() {
    clearTimeout(hashTimer);
    hashTimer = setTimeout(writeHash, HashDelay);
  }
  stops.push(() => clearTimeout(hashTimer));

  // ---- selection, neighbourhood, announcement
  function dimAround(rows) {
    const keep = { nodes: new Set(), edges: new Set() };
    for (const row of rows) {
      const found = neighbourhood(shownAround(), row, steps);
      found.nodes.forEach((id) => keep.nodes.add(id));
      found.edges.forEach((id) => keep.edges.add(id));
    }
    dimming.show(keep);
  }

  function announce(row) {
    const key = model.nodeClass[row];
    status.say(fill(strings.selected, {
      label: labelOf(row), class: key === null ? '' : className.get(key),
      links: strings.links(degree.get(row) || 0),
    }));
  }

  function selectedByReader(rows) {
    const planRows = rows.filter(isPlanNode);
    if (planRows.length === 0) {
      return;
    }
    dimAround(planRows);
    announce(planRows[0]);
    viewChanged();
  }

  function onScreen(row) {
    const at = graph.canvasToDOM(graph.getPositions([row])[row]);
    return at.x >= 0 && at.y >= 0 && at.x <= frame.clientWidth && at.y <= frame.clientHeight;
  }

  // A node chosen in the search box, by a key or from the address.
  function choose(row, { land }) {
    if (visibility.reveal(row)) {
      around = null;
      legend.refresh();
    }
    if (network.options.selectable !== false) {
      graph.selectNodes([row], false);
      select([row]);
    }
    if (land) {
      graph.focus(row, { scale: Math.max(graph.getScale(), LandingScale), animation: false });
      marker.mark(row);
      viewMoved = true;
    } else if (!onScreen(row)) {
      graph.moveTo({ position: graph.getPositions([row])[row] });
      viewMoved = true;
    }
    selectedByReader([row]);
  }

  // A click on a node (selected already or not) shows its neighbourhood; one
  // on empty space clears it. What lies under the pointer decides: the click's
  // own list is the selection, which links.Network keeps after such a click.
  graph.on('click', (event) => {
    const pointer = event.pointer && event.pointer.DOM;
    if (pointer && graph.getNodeAt(pointer) !== undefined) {
      selectedByReader(event.nodes);
    } else if (pointer && graph.getEdgeAt(pointer) === undefined && dimming.active) {
      dimming.clear();
    }
  });
  graph.on('zoom', () => {
    viewMoved = true;
    viewChanged();
  });
  graph.on('dragEnd', (event) => {
    if (event.nodes.length === 0) {
      viewMoved = true;
      viewChanged();
    }
  });

  // ---- the view's buttons and keys
  const shownPlanNodes = () => nodes.getIds({ filter: (node) => !node.hidden && isPlanNode(node.id) });
  // The shown nodes fitted into the part of the frame the controls leave free.
  function fit() {
    const box = { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity };
    for (const id of shownPlanNodes()) {
      const bounds = graph.getBoundingBox(id);
      if (bounds) {
        box.left = Math.min(box.left, bounds.left);
        box.top = Math.min(box.top, bounds.top);
        box.right = Math.max(box.right, bounds.right);
        box.bottom = Math.max(box.bottom, bounds.bottom);
      }
    }
    if (box.left !== Infinity) {
      const at = frame.getBoundingClientRect();
      const covered = [toolbar.element, legend.element].map((part) => {
        const rect = part.getBoundingClientRect();
        return { left: rect.left - at.left, top: rect.top - at.top, right: rect.right - at.left,
                 bottom: rect.bottom - at.top };
      });
      graph.moveTo(fitClear(box, { width: frame.clientWidth, height: frame.clientHeight }, covered));
    }
    viewMoved = false;
    viewChanged();
  }
  function zoom(by) {
    const scale = Math.min(LargestScale, Math.max(SmallestScale, graph.getScale() * by));
    graph.moveTo({ scale, position: graph.getViewPosition() });
    viewMoved = true;
    viewChanged();
  }
  const fullWindow = createFullWindow({
    container, graph, frame, window,
    onChange: (on) => {
      toolbar.fullWindowChanged(on);
    },
  });
  stops.push(() => fullWindow.leave());

  const exportOptions = () => ({
    window, graph, nodes, edges, measure, name: fileBase(window.location.href, container.id),
    own: (item) => (item.font ? dimming.ownNode(item) : dimming.ownEdge(item)),
    canvas: frame.querySelector('canvas'), background: frameBackground(),
  });
  function frameBackground() {
    const colour = window.getComputedStyle(container).backgroundColor;
    return colour && colour !== 'transparent' && colour !== 'rgba(0, 0, 0, 0)' ? colour : '#ffffff';
  }

  const searchBox = createSearchBox({
    document, strings, index: searchIndex, say: status.say,
    describe: (row) => className.get(model.nodeClass[row]) || '',
    choose: (row) => choose(row, { land: true }),
  });
  if (window.requestIdleCallback) {
    const idle = window.requestIdleCallback(() => {
      searchBox.warm(search(searchIndex(), 'ㄱ').concat(searchIndex().slice(0, 10))
          .map((entry) => entry.label));
    }, { timeout: 2000 });
    stops.push(() => window.cancelIdleCallback(idle));
  }
  const toolbar = createToolbar({
    document, strings, searchBox,
    actions: {
      fit, zoomIn: () => zoom(ZoomStep), zoomOut: () => zoom(1 / ZoomStep),
      fullWindow: () => fullWindow.toggle(),
      exportPng: () => exportPng(exportOptions()).catch((error) => status.say(String(error.message))),
      exportSvg: () => exportSvg(exportOptions()),
      steps: (n) => {
        steps = n;
        const rows = network.getSelection().map((item) => item.row).filter(isPlanNode);
        if (dimming.active && rows.length > 0) {
          dimAround(rows);
        }
      },
    },
  });
  const legend = createLegend({
    document, strings, model, shown: visibility.shown,
    toggle: (kind, key, only) => {
      visibility.toggle(kind, key, only);
      around = null;
      legend.refresh();
      const rows = network.getSelection().map((item) => item.row)
          .filter((row) => isPlanNode(row) && visibility.nodeShown(row));
      if (dimming.active) {
        if (rows.length > 0) {
          dimAround(rows);
        } else {
          dimming.clear();
        }
      }
      viewChanged();
    },
  });

  function move(direction) {
    const current = network.getSelection().map((item) => item.row).find(isPlanNode);
    let next = null;
    if (current === undefined || !visibility.nodeShown(current)) {
      // Nothing selected yet: start from the node nearest the view's centre.
      const centre = graph.getViewPosition();
      const shown = shownPlanNodes();
      const positions = graph.getPositions(shown);
      let best = Infinity;
      for (const id of shown) {
        const distance = Math.hypot(positions[id].x - centre.x, positions[id].y - centre.y);
        if (distance < best) {
          best = distance;
          next = id;
        }
      }
    } else {
      const around = neighboursOf(shownAround(), current).filter(isPlanNode);
      const positions = graph.getPositions([current, ...around]);
      next = towards(positions[current], around.map((id) => ({ id, ...positions[id] })), direction);
    }
    if (next !== null) {
      choose(next, { land: false });
    }
  }

  frame.setAttribute('tabindex', '0');
  frame.setAttribute('role', 'application');
  frame.setAttribute('aria-label', strings.graph);
  frame.classList.add('tarnwick-frame');
  const focusFrame = () => frame.focus({ preventScroll: true });
  const canvas = frame.querySelector('canvas');
  if (canvas) {
    canvas.addEventListener('pointerdown', focusFrame);
  }
  stops.push(listenToKeys(frame, {
    move,
    follow: () => {
      const row = network.getSelection().map((item) => item.row).find(isPlanNode);
      const address = row === undefined ? null
          : followable(network.nodeRows[row].url, document.baseURI);
      if (address) {
        window.open(address, '_blank', 'noopener');
      }
    },
    search: () => searchBox.focus(),
    zoomIn: () => zoom(ZoomStep),
    zoomOut: () => zoom(1 / ZoomStep),
    fit,
    escape: () => {
      if (dimming.active) {
        dimming.clear();
        return true;
      }
      if (fullWindow.active) {
        fullWindow.leave();
        return true;
      }
      return false;
    },
  }));
  // Escape leaves the full window from any control on the frame too.
  const onWindowKey = (event) => {
    if (event.key === 'Escape' && fullWindow.active && !event.defaultPrevented) {
      fullWindow.leave();
    }
  };
  window.addEventListener('keydown', onWindowKey);
  stops.push(() => window.removeEventListener('keydown', onWindowKey));

  const overlay = [toolbar.element, legend.element, status.element];
  frame.append(...overlay);
  stops.push(() => overlay.forEach((part) => part.remove()));

  // ---- the view the address asked for
  if (initial.hiddenClasses.length > 0 || initial.hiddenRelations.length > 0) {
    visibility.set(initial.hiddenClasses, initial.hiddenRelations);
    legend.refresh();
  }
  const asked = initial.node === null ? undefined : network.nodeRows
      .findIndex((row, i) => isPlanNode(i) && String(row.id) === initial.node);
  if (asked !== undefined && asked >= 0) {
    choose(asked, { land: false });
  }
  for (const control of controls) {
    if (control) {
      toolbar.host(control);
    }
  }

  // Once the layout has settled: the view the address asked for, or the
  // graph fitted clear of the controls, unless the reader has moved it; and
  // so again after each new layout.
  let first = true;
  function settled() {
    if (first && initial.zoom) {
      graph.moveTo({ scale: initial.zoom.scale, position: { x: initial.zoom.x, y: initial.zoom.y } });
      viewMoved = true;
    } else if (first && asked !== undefined && asked >= 0) {
      graph.focus(asked, { scale: Math.max(graph.getScale(), LandingScale), animation: false });
      viewMoved = true;
    } else if (!viewMoved || !first) {
      fit();
    }
    first = false;
  }
  if (network.layoutSettled) {
    settled();
  }
  if (events) {
    const handle = events.addListener(network, 'stabilized', settled);
    stops.push(() => events.removeListener(handle));
  }

  return {
    // Another control hosted in the toolbar (the layout's).
    host: (control) => toolbar.host(control),
    destroy() {
      while (stops.length > 0) {
        stops.pop()();
      }
      if (canvas) {
        canvas.removeEventListener('pointerdown', focusFrame);
      }
      frame.removeAttribute('tabindex');
    },
  };
}

export { attachTools };
