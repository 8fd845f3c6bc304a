// links.Network over a stand-in for vis-network: the forms of draw, one graph
// per element, the select and ready events, the selection a click on empty
// space leaves, and the layout: computed first (here in slices, as where no
// worker can be made), then drawn once with the physics off.

import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';

import { createEventBus } from '../../host/shared/events.js';
import { DataTable } from '../../host/jsapi/datatable.js';
import { createNetworkClass } from '../../host/network/network.js';

// Records what vis-network is given, and lets the test fire its events.
class FakeDataSet {
  constructor(items = []) {
    this.items = items;
  }

  add(items) {
    this.items.push(...items);
  }

  get length() {
    return this.items.length;
  }

  get(query) {
    return query && query.filter ? this.items.filter(query.filter) : this.items;
  }

  update(items) {
    for (const item of items) {
      Object.assign(this.items.find((mine) => mine.id === item.id), item);
    }
  }
}

class FakeGraph {
  constructor(container, data, options) {
    Object.assign(this, { container, data, options, handlers: {}, selected: null,
                          destroyed: false });
    this.body = { emitter: { emit: (name) => this.blocked.push(name) } };
    this.blocked = [];
    FakeGraph.made.push(this);
  }

  on(name, handler) {
    (this.handlers[name] = this.handlers[name] || []).push(handler);
  }

  once(name, handler) {
    this.on(name, handler);
  }

  emit(name, details) {
    (this.handlers[name] || []).forEach((handler) => handler(details));
  }

  selectNodes(ids) {
    this.selected = ids;
  }

  destroy() {
    this.destroyed = true;
  }

  getPositions() {
    return {};
  }

  fit() {}
  moveNode() {}
  stopSimulation() {}
}

function element() {
  return {
    style: {}, textContent: '', clientWidth: 800, clientHeight: 440, attributes: {},
    appendChild() {}, append() {}, remove() {}, addEventListener() {},
    setAttribute(name, value) {
      this.attributes[name] = value;
    },
  };
}

function setUp() {
  FakeGraph.made = [];
  const google = { visualization: { events: createEventBus() } };
  const window = {
    google,
    document: {
      createElement: element,
      implementation: { createHTMLDocument: () => ({ createElement: () => ({ inert: true }) }) },
    },
    Image: class {},
    requestAnimationFrame: () => 0,
    getComputedStyle: () => ({ position: 'static' }),
    setTimeout,
    performance,
    navigator: { language: 'en-GB' },
  };
  const Network = createNetworkClass({
    vis: { DataSet: FakeDataSet, Network: FakeGraph }, window, events: createEventBus(),
    placeholder: 'http://host/VR/style/noimage.png',
    sanitizeTitle: (html) => `<!--sanitized-->${html}`,
  });
  return { Network, google, container: element() };
}

const made = [];
afterEach(() => {
  // Ends the layout watchers' timers.
  made.splice(0).forEach((network) => network.destroy());
});

// The graph is laid out once the drawing script has run, then drawn.
async function drawn(network) {
  for (let waited = 0; !network.layoutSettled && waited < 5000; ++waited) {
    await new Promise((resolve) => setTimeout(resolve, 1));
  }
}

function nodesTable(count) {
  const table = new DataTable();
  ['id', 'group', 'text', 'title'].forEach((label) => table.addColumn('string', label));
  for (let i = 0; i < count; ++i) {
    table.addRow([`n${i}`, 'person', `Node ${i}`, i === 1 ? '<b>one</b>' : '']);
  }
  return table;
}

test('draw takes tables or arrays, with or without links, packages and options', async () => {
  const { Network, container } = setUp();
  const network = new Network(container);
  made.push(network);
  const links = [{ from: 'n0', to: 'n1' }];
  const forms = [
    [[nodesTable(3), links, { height: 300 }], 3, 1, '300px'],
    [[nodesTable(3), links, [{ link: 0 }], { height: '200px' }], 3, 1, '200px'],
    [[[{ id: 'a' }, { id: 'b' }], [{ from: 'a', to: 'b' }]], 2, 1, '400px'],
    [[nodesTable(2)], 2, 0, '400px'],
    [[nodesTable(2), { width: 500 }], 2, 0, '400px'],
  ];
  for (const [args, nodeCount, linkCount, height] of forms) {
    network.draw(...args);
    await drawn(network);
    const graph = FakeGraph.made[FakeGraph.made.length - 1];
    assert.deepEqual([graph.data.nodes.length, graph.data.edges.length, graph.options.height],
                     [nodeCount, linkCount, height], JSON.stringify(args.slice(1)));
  }
  // Each drawing replaces the one before.
  assert.deepEqual(FakeGraph.made.map((graph) => graph.destroyed),
                   [true, true, true, true, false]);
  assert.throws(() => network.draw('nodes'), /must be a DataTable or an array/);
  assert.throws(() => new Network(null), /give the element to draw into/);
});

test('titles are HTML, sanitized and parsed where their pictures are not fetched', async () => {
  const { Network, container } = setUp();
  const network = new Network(container);
  made.push(network);
  network.draw(nodesTable(2), null, {});
  await drawn(network);
  const [node0, node1] = FakeGraph.made[0].data.nodes.get();
  assert.equal(node0.title, undefined);
  assert.deepEqual(node1.title, { inert: true, className: 'tarnwick-title',
                                  innerHTML: '<!--sanitized--><b>one</b>' });
});

test('a network made anew in the same element replaces the graph and its listeners', async () => {
  const { Network, google, container } = setUp();
  const first = new Network(container);
  const calls = [];
  google.visualization.events.addListener(first, 'select', () => calls.push('first'));
  first.draw(nodesTable(3), null, {});
  const second = new Network(container);
  made.push(first, second);
  google.visualization.events.addListener(second, 'select', () => calls.push('second'));
  second.draw(nodesTable(3), null, {});
  await drawn(second);
  // Both drawn in one script: only the second is built.
  assert.deepEqual(FakeGraph.made.map((graph) => graph.destroyed), [false]);
  google.visualization.events.trigger(first, 'select', {});
  FakeGraph.made[0].emit('select', { nodes: [2] });
  assert.deepEqual(calls, ['second']);
  // Made anew later, it replaces the graph drawn.
  const third = new Network(container);
  made.push(third);
  third.draw(nodesTable(2), null, {});
  await drawn(third);
  assert.deepEqual(FakeGraph.made.map((graph) => graph.destroyed), [true, false]);
});

test('a click selects and fires select once; empty space keeps the last selection', async () => {
  const { Network, google, container } = setUp();
  const network = new Network(container);
  made.push(network);
  const events = [];
  google.visualization.events.addListener(network, 'ready', () => events.push('ready'));
  google.visualization.events.addListener(network, 'select',
                                          () => events.push(network.getSelection()));
  network.draw(nodesTable(4), null, {});
  // Selected before the graph is built, as the page does.
  network.setSelection([{ row: 0 }]);
  await drawn(network);
  const graph = FakeGraph.made[0];
  assert.deepEqual(graph.selected, [0]);
  graph.emit('select', { nodes: [2] });
  graph.emit('select', { nodes: [2] });
  graph.emit('select', { nodes: [] });
  assert.deepEqual(graph.selected, [2]);
  assert.deepEqual(network.getSelection(), [{ row: 2 }]);
  graph.emit('select', { nodes: [1, 3] });
  assert.deepEqual(events, ['ready', [{ row: 2 }], [{ row: 1 }, { row: 3 }]]);
  assert.throws(() => network.setSelection([{ row: 4 }]), /row 4 is not a row/);
  assert.throws(() => network.setSelection({ row: 1 }), /give an array/);
});

test('the graph is laid out first, then drawn once with the physics off', async () => {
  const { Network, google, container } = setUp();
  const network = new Network(container);
  made.push(network);
  const events = [];
  for (const name of ['ready', 'stabilized']) {
    google.visualization.events.addListener(network, name, () => events.push(name));
  }
  const nodes = [{ id: 'a' }, { id: 'b' }, { id: 'c' }, { id: 'fixed', x: 500, y: -70 }];
  network.draw(nodes, [{ from: 'a', to: 'b' }, { from: 'b', to: 'c' }], {});
  await drawn(network);
  const graph = FakeGraph.made[0];
  assert.deepEqual(graph.options.physics, { enabled: false });
  // Nothing is drawn while the nodes and links are handed over.
  assert.deepEqual(graph.blocked, ['_blockRedraw', '_allowRedraw']);
  const placed = graph.data.nodes.get();
  assert.deepEqual(placed.map((node) => [node.x, node.y]).slice(3), [[500, -70]]);
  assert.ok(placed.every((node) => Number.isFinite(node.x) && Number.isFinite(node.y)));
  // a, b, c: a path, drawn as a tree in rows.
  assert.ok(placed[0].y < placed[1].y && placed[1].y < placed[2].y, JSON.stringify(placed));
  assert.deepEqual(events, ['ready', 'stabilized']);
  const rows = placed.map((node) => [node.x, node.y]);
  // Laid out again on request, as forces: the nodes move, the graph stays.
  network.layOutAgain('force');
  while (events.length < 3) {
    await new Promise((resolve) => setTimeout(resolve, 1));
  }
  assert.deepEqual([events, FakeGraph.made.length], [['ready', 'stabilized', 'stabilized'], 1]);
  const forces = graph.data.nodes.get().map((node) => [node.x, node.y]);
  assert.notDeepEqual(forces.slice(0, 3), rows.slice(0, 3));
  assert.deepEqual(forces[3], [500, -70]);
  assert.throws(() => network.layOutAgain('circle'), /layout circle is not one of auto, tree/);
});
