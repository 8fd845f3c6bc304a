// links.Network: the graph a page draws into an element, over vis-network.
// It keeps the page's contract (draw, getSelection, setSelection, the select
// and ready events). The layout is computed first, away from the page's main
// thread, while a bar on the frame shows its progress; the graph is then drawn
// once, still, and vis-network does the drawing and the interaction.

import { isData, readRows } from './rows.js';
import { mapNode, rowsById, mapLinks, mapOptions, frameStyle } from './mapping.js';
import { drawMovingArrows } from './arrows.js';
import { holdPictures, loadPictures } from './pictures.js';
import { layoutWorkers, startLayout } from './layout-run.js';
import { layoutInput } from './layout-input.js';
import { labelSteps } from './glyphs.js';
import { titleElements } from './title-element.js';
import { inTasks } from './tasks.js';
import { holdOverlays, showProgress } from './progress.js';
import { layoutControl, layoutWords } from './layout-control.js';
import { readerLanguage } from '../shared/language.js';
import { Modes } from '../layout/layout.js';

// Nodes and links handed to vis-network at a time, and nodes given their
// positions at a time: each batch takes a few tens of milliseconds.
const NodeBatch = 50;
const LinkBatch = 100;
const PlaceBatch = 100;

// One graph per element: a network made anew in the same element replaces the
// one there, its drawing and its listeners.
const networkIn = new WeakMap();

// A node or link with its title as the element the tooltip shows.
function withTitle(item, titleElement) {
  return item.title === undefined ? item : { ...item, title: titleElement(item.title) };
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

// layoutWorker: the source of the layout's worker script, or nothing for a
// layout in slices on the main thread. The first worker is made now.
// tools(network, { window, events, select, controls }): the controls put on
// the frame once the graph is drawn (host/ui/tools.js); none when left out.
function createNetworkClass({
  vis, window, events, placeholder, sanitizeTitle, layoutWorker, tools,
}) {
  const document = window.document;
  const newWorker = layoutWorker ? layoutWorkers(window, layoutWorker) : null;
  const titleElement = titleElements(window, sanitizeTitle);
  const language = readerLanguage(window.navigator);
  const words = layoutWords(language);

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
      this.layoutMode = 'auto';
      this.layoutRun = null;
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
      // The graph is built once the page's script has run, in a task of its
      // own: a page that draws twice in a row into one element builds only
      // the drawing that remains.
      const drawing = ++this.drawings;
      window.setTimeout(() => {
        if (drawing === this.drawings && !this.destroyed) {
          this.render();
        }
      }, 0);
    }

    // The nodes with their titles as HTML text: each title becomes its
    // element (title-element.js) when its node is handed to vis-network.
    visNodes() {
      return this.nodeRows.map((row, index) => mapNode(row, index, this.options, placeholder));
    }

    // The links with their titles as HTML text, as the nodes'.
    visEdges() {
      const { edges, unresolved } = mapLinks(this.linkRows, rowsById(this.nodeRows),
                                             this.options);
      this.unresolvedLinks = unresolved;
      return edges;
    }

    // Lays the graph out, then draws it: `ready` (and `stabilized`) once it
    // stands in the frame. Until then the frame is empty under a progress bar.
    render() {
      this.destroyGraph();
      this.container.textContent = '';
      Object.assign(this.container.style, frameStyle(this.options.backgroundColor));
      holdOverlays(window, this.container);
      const visOptions = mapOptions(this.options);
      visOptions.physics = { enabled: false };
      const nodes = this.visNodes();
      const edges = this.visEdges();
      const pictures = holdPictures(nodes, placeholder);
      this.nodes = new vis.DataSet();
      this.edges = new vis.DataSet();
      const graph = new vis.Network(this.container, { nodes: this.nodes, edges: this.edges },
                                    visOptions);
      this.visNetwork = graph;
      // Nothing is drawn until the layout is done.
      graph.body.emitter.emit('_blockRedraw');
      this.layoutSettled = false;
      const frame = { width: this.container.clientWidth, height: this.container.clientHeight };
      // While the layout runs: the labels' letters prepared, and the nodes and
      // links handed to vis-network a hundred or two at a time, where they
      // wait for their positions.
      const batches = [];
      // The first batches are small: vis-network's code runs slowly the first
      // few times, before the browser has compiled it.
      for (let i = 0, size = NodeBatch / 5; i < nodes.length; i += size, size = NodeBatch) {
        const batch = nodes.slice(i, i + size);
        batches.push(() => this.nodes.add(batch.map((node) => withTitle(node, titleElement))));
      }
      for (let i = 0, size = LinkBatch / 5; i < edges.length; i += size, size = LinkBatch) {
        const batch = edges.slice(i, i + size);
        batches.push(() => this.edges.add(batch.map((edge) => withTitle(edge, titleElement))));
      }
      const handed = inTasks(window, [...batches, ...labelSteps(window, nodes)]);
      this.stopPreparing = handed.stop;
      this.layOut(nodes, edges, frame, (finished) => {
        handed.done.then(() => this.show(graph, nodes, finished));
      });
      // Pictures load while the layout runs, from a task of their own.
      const run = this.layoutRun;
      window.setTimeout(() => {
        if (this.layoutRun === run && !this.destroyed) {
          // A node not yet handed over takes its picture with it.
          this.stopWatching = loadPictures(pictures, window, (loaded) => {
            for (const { id, image } of loaded) {
              nodes[id].image = image;
            }
            const present = loaded.filter(({ id }) => this.nodes.get(id) !== null);
            if (present.length > 0) {
              this.nodes.update(present);
            }
          });
        }
      }, 0);
    }

    // Computes the positions of the nodes that have none of their own and
    // writes them into `nodes`, then calls then(finished).
    layOut(nodes, edges, frame, then) {
      this.cancelLayout();
      const progress = showProgress(document, this.container, words.working);
      const run = startLayout(layoutInput(nodes, edges, frame, this.layoutMode),
                              { window, newWorker, onProgress: progress.set });
      this.layoutRun = run;
      this.lastFrame = frame;
      run.done.then(({ positions }) => {
        if (this.layoutRun !== run || this.destroyed) {
          return;
        }
        nodes.forEach((node, i) => {
          if (!node.fixed) {
            node.x = positions[2 * i];
            node.y = positions[2 * i + 1];
          }
        });
        then(() => {
          progress.remove();
          if (this.layoutRun === run) {
            this.layoutRun = null;
          }
        });
      }).catch((error) => {
        progress.remove();
        throw error;
      });
    }

    // The graph drawn once, still: no physics, so a node the reader drags
    // stays where it is put. The nodes take their positions a few hundred at
    // a time, the drawing held until the last.
    show(graph, nodes, finished) {
      const placed = nodes.filter((node) => !node.fixed).map(({ id, x, y }) => ({ id, x, y }));
      const steps = [];
      for (let i = 0; i < placed.length; i += PlaceBatch) {
        steps.push(() => this.nodes.update(placed.slice(i, i + PlaceBatch)));
      }
      steps.push(() => {
        finished();
        if (this.visNetwork !== graph) {
          return;
        }
        graph.body.emitter.emit('_allowRedraw');
        if (this.selection.length > 0) {
          graph.selectNodes(this.selection, false);
        }
        graph.on('select', (event) => this.selected(event.nodes));
        graph.on('afterDrawing', (context) => drawMovingArrows(context, graph, this.edges));
        graph.fit({ animation: false });
        this.addControl();
        this.addTools();
        this.layoutSettled = true;
        trigger(this, 'ready', {});
        trigger(this, 'stabilized', {});
      });
      const placing = inTasks(window, steps);
      this.stopPreparing = placing.stop;
    }

    addControl() {
      const control = layoutControl(document, {
        language, mode: this.layoutMode, onLayout: (mode) => this.layOutAgain(mode),
      });
      Object.assign(control.style, { position: 'absolute', top: '4px', right: '4px', zIndex: '3' });
      this.container.appendChild(control);
      this.control = control;
    }

    // The tools on the frame, which take the layout control into their toolbar.
    addTools() {
      if (tools) {
        this.tools = tools(this, { window, events, select: (rows) => this.selected(rows),
                                   controls: [this.control] });
      }
    }

    // The reader's choice of layout: the graph stays on screen while the new
    // positions are computed, then its nodes move there at once.
    layOutAgain(mode) {
      if (!Modes.includes(mode)) {
        throw new RangeError(`links.Network: layout ${mode} is not one of ${Modes.join(', ')}`);
      }
      this.layoutMode = mode;
      if (!this.layoutSettled) {
        return;
      }
      const nodes = this.nodes.get();
      const edges = this.edges.get();
      this.layOut(nodes, edges, this.lastFrame, (finished) => {
        finished();
        this.nodes.update(nodes.filter((node) => !node.fixed)
                              .map(({ id, x, y }) => ({ id, x, y })));
        this.visNetwork.fit({ animation: false });
        trigger(this, 'stabilized', {});
      });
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

    // The graph laid out again, as the layout control does.
    start() {
      this.layOutAgain(this.layoutMode);
    }

    // A new layout under way stops; the nodes stay where they are.
    stop() {
      if (this.layoutSettled) {
        this.cancelLayout();
      }
    }

    cancelLayout() {
      if (this.layoutRun) {
        this.layoutRun.cancel();
        this.layoutRun = null;
      }
    }

    destroyGraph() {
      this.cancelLayout();
      this.nodes = null;
      this.edges = null;
      if (this.stopPreparing) {
        this.stopPreparing();
        this.stopPreparing = null;
      }
      if (this.stopWatching) {
        this.stopWatching();
        this.stopWatching = null;
      }
      if (this.tools) {
        this.tools.destroy();
        this.tools = null;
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
