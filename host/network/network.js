// links.Network: the graph a page draws into an element, over vis-network.
// It keeps the page's contract (draw, getSelection, setSelection, the select
// and ready events) and leaves drawing, layout and interaction to vis-network.

import { isData, readRows } from './rows.js';
import { mapNode, rowsById, mapLinks, mapOptions, frameStyle } from './mapping.js';
import { physicsFor } from './physics.js';
import { initialPositions } from './spiral.js';
import { watchLayout } from './watch.js';
import { drawMovingArrows } from './arrows.js';
import { holdPictures, loadPictures } from './pictures.js';

// One graph per element: a network made anew in the same element replaces the
// one there, its drawing and its listeners.
const networkIn = new WeakMap();

// Titles are HTML (anchors and pictures), sanitized before they are shown
// (titles.js). They are parsed in a document of their own, where pictures are
// not fetched; a title's pictures load when the tooltip first shows it, not for
// every node at once.
function titleElement(html, inert, sanitizeTitle) {
  const element = inert.createElement('div');
  element.className = 'tarnwick-title';
  element.innerHTML = sanitizeTitle(html);
  return element;
}

function rowsOfSelection(selection, count, caller) {
  if (!Array.isArray(selection)) {
    throw new TypeError(`${caller}: give an array of {row: index}`);
  }
  return selection.map((item) => {
    const row = item && item.row;
    if (!Number.isInteger(row) || row < 0 || row >= count) {
      throw new RangeError(`${caller}: row ${row} is not a row of the node table (${count} rows)`);
    }
    return row;
  });
}

// tools(network, { window, events, select }): the controls put on the frame once the
// graph is drawn (see host/ui/tools.js); none when left out.
function createNetworkClass({ vis, window, events, placeholder, sanitizeTitle, tools }) {
  const document = window.document;
  const inert = document.implementation.createHTMLDocument('');

  function trigger(network, eventName, details) {
    events.trigger(network, eventName, details);
    const google = window.google;
    if (google && google.visualization && google.visualization.events) {
      google.visualization.events.trigger(network, eventName, details);
    }
  }

  class Network {
    constructor(container) {
      if (!container || typeof container.appendChild !== 'function') {
        throw new TypeError('links.Network: give the element to draw into');
      }
      const previous = networkIn.get(container);
      if (previous) {
        previous.destroy();
      }
      networkIn.set(container, this);
      this.container = container;
      this.visNetwork = null;
      this.nodeRows = [];
      this.linkRows = [];
      this.options = {};
      this.selection = [];
      this.layoutSettled = false;
      this.unresolvedLinks = [];
      this.drawings = 0;
      this.destroyed = false;
    }

    // draw(nodes, links, options) or draw(nodes, links, packages, options); links,
    // packages and options may be left out. Packages are accepted and not drawn.
    draw(nodes, ...rest) {
      const last = rest[rest.length - 1];
      const options = rest.length > 0 && !isData(last) && last !== null && typeof last === 'object'
          ? rest.pop() : {};
      this.nodeRows = readRows(nodes, 'node');
      this.linkRows = readRows(rest[0], 'link');
      this.options = options;
      this.selection = [];
      this.layoutSettled = false;
      this.destroyGraph();
      // The graph is built once the page's script has run: a page that draws
      // twice in a row into one element builds only the drawing that remains.
      const drawing = ++this.drawings;
      queueMicrotask(() => {
        if (drawing === this.drawings && !this.destroyed) {
          this.render();
          trigger(this, 'ready', {});
        }
      });
    }

    visNodes() {
      return this.nodeRows.map((row, index) => {
        const node = mapNode(row, index, this.options, placeholder);
        if (node.title !== undefined) {
          node.title = titleElement(node.title, inert, sanitizeTitle);
        }
        return node;
      });
    }

    visEdges() {
      const { edges, unresolved } = mapLinks(this.linkRows, rowsById(this.nodeRows),
                                             this.options);
      this.unresolvedLinks = unresolved;
      for (const edge of edges) {
        if (edge.title !== undefined) {
          edge.title = titleElement(edge.title, inert, sanitizeTitle);
        }
      }
      return edges;
    }

    render() {
      this.destroyGraph();
      this.container.textContent = '';
      Object.assign(this.container.style, frameStyle(this.options.backgroundColor));
      const nodes = this.visNodes();
      const edges = this.visEdges();
      initialPositions(nodes.length, edges).forEach((position, i) => {
        if (nodes[i].x === undefined) {
          Object.assign(nodes[i], position);
        }
      });
      const pictures = holdPictures(nodes, placeholder);
      this.nodes = new vis.DataSet(nodes);
      this.edges = new vis.DataSet(edges);
      const visOptions = mapOptions(this.options);
      visOptions.physics = physicsFor(this.nodes.length, this.frameSize(visOptions),
                                      this.options);
      this.layoutSettled = false;
      const graph = new vis.Network(this.container, { nodes: this.nodes, edges: this.edges },
                                    visOptions);
      this.visNetwork = graph;
      if (this.selection.length > 0) {
        graph.selectNodes(this.selection, false);
      }
      graph.on('select', (event) => this.selected(event.nodes));
      graph.on('afterDrawing', (context) => drawMovingArrows(context, graph, this.edges));
      const stopLayout = watchLayout(graph, () => {
        this.layoutSettled = true;
        trigger(this, 'stabilized', {});
      });
      const stopPictures = loadPictures(pictures, window, (loaded) => this.nodes.update(loaded));
      const stopTools = tools
          ? tools(this, { window, events, select: (rows) => this.selected(rows) }) : null;
      this.stopWatching = () => {
        if (stopTools) {
          stopTools.destroy();
        }
        stopLayout();
        stopPictures();
      };
    }

    // The smaller side of the frame the graph will take, in pixels.
    frameSize(visOptions) {
      const probe = document.createElement('div');
      probe.style.width = visOptions.width;
      probe.style.height = visOptions.height;
      this.container.appendChild(probe);
      const size = Math.min(probe.clientWidth, probe.clientHeight);
      probe.remove();
      return size;
    }

    // A click on empty space or on a link would empty the selection: the last
    // node selected stays selected instead, and no select event is fired.
    selected(nodes) {
      if (nodes.length === 0) {
        if (this.selection.length > 0) {
          this.visNetwork.selectNodes(this.selection, false);
        }
        return;
      }
      const same = nodes.length === this.selection.length &&
                   nodes.every((row, i) => row === this.selection[i]);
      this.selection = nodes.slice();
      if (!same) {
        trigger(this, 'select', {});
      }
    }

    getSelection() {
      return this.selection.map((row) => ({ row }));
    }

    setSelection(selection) {
      this.selection = rowsOfSelection(selection, this.nodeRows.length, 'setSelection');
      if (this.visNetwork) {
        this.visNetwork.selectNodes(this.selection, false);
      }
    }

    addNodes(nodes) {
      const rows = readRows(nodes, 'node');
      const byId = rowsById(this.nodeRows);
      for (const row of rows) {
        const at = byId.get(String(row.id));
        if (at === undefined) {
          byId.set(String(row.id), this.nodeRows.length);
          this.nodeRows.push(row);
        } else {
          this.nodeRows[at] = { ...this.nodeRows[at], ...row };
        }
      }
      this.refreshData();
    }

    addLinks(links) {
      this.linkRows.push(...readRows(links, 'link'));
      this.refreshData();
    }

    // Rows added after drawing: the graph is drawn anew with them, keeping the selection.
    refreshData() {
      const selection = this.selection;
      this.render();
      this.setSelection(selection.filter((row) => row < this.nodeRows.length)
                            .map((row) => ({ row })));
    }

    redraw() {
      if (this.visNetwork) {
        this.visNetwork.redraw();
      }
    }

    setSize(width, height) {
      const { width: w, height: h } = mapOptions({ ...this.options, width, height });
      this.options = { ...this.options, width: w, height: h };
      if (this.visNetwork) {
        this.visNetwork.setSize(w, h);
        this.visNetwork.redraw();
      }
    }

    start() {
      if (this.visNetwork) {
        this.visNetwork.startSimulation();
      }
    }

    stop() {
      if (this.visNetwork) {
        this.visNetwork.stopSimulation();
      }
    }

    destroyGraph() {
      if (this.stopWatching) {
        this.stopWatching();
        this.stopWatching = null;
      }
      if (this.visNetwork) {
        this.visNetwork.destroy();
        this.visNetwork = null;
      }
    }

    // Drops the drawing and every listener of this network.
    destroy() {
      this.destroyed = true;
      this.destroyGraph();
      events.removeAllListeners(this);
      const google = window.google;
      if (google && google.visualization && google.visualization.events &&
          google.visualization.events.removeAllListeners) {
        google.visualization.events.removeAllListeners(this);
      }
    }
  }

  return Network;
}

export { createNetworkClass };
