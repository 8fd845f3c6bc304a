// links.Network over a stand-in for vis-network: the forms of draw, one graph
// per element, the select and ready events, and the selection a click on empty
// space leaves.

import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';

import { createEventBus } from '../../host/shared/events.js';
import { DataTable } from '../../host/jsapi/datatable.js';
import { createNetworkClass } from '../../host/network/network.js';

// Records what vis-network is given, and lets the test fire its events.
class FakeDataSet {
  constructor(items) {
    this.items = items;
  }

  get length() {
    return this.items.length;
  }

  get(query) {
    return query && query.filter ? this.items.filter(query.filter) : this.items;
  }

  update() {}
}

class FakeGraph {
  constructor(container, data, options) {
    Object.assign(this, { container, data, options, handlers: {}, selected: null,
                          destroyed: false });
    this.body = { container: { getBoundingClientRect: () => ({ width: 800, height: 400 }) } };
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
    style: {}, textContent: '', clientWidth: 800, clientHeight: 440,
    appendChild() {}, remove() {},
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

// The graph is built once the drawing script has run.
const scriptHasRun = () => new Promise((resolve) => setImmediate(resolve));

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
    await scriptHasRun();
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
  await scriptHasRun();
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
  await scriptHasRun();
  // Both drawn in one script: only the second is built.
  assert.deepEqual(FakeGraph.made.map((graph) => graph.destroyed), [false]);
  google.visualization.events.trigger(first, 'select', {});
  FakeGraph.made[0].emit('select', { nodes: [2] });
  assert.deepEqual(calls, ['second']);
  // Made anew later, it replaces the graph drawn.
  const third = new Network(container);
  made.push(third);
  third.draw(nodesTable(2), null, {});
  await scriptHasRun();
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
  await scriptHasRun();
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

test('the layout is reported settled once, when vis-network says so', async () => {
  const { Network, google, container } = setUp();
  const network = new Network(container);
  made.push(network);
  let settled = 0;
  google.visualization.events.addListener(network, 'stabilized', () => ++settled);
  network.draw(nodesTable(3), null, {});
  await scriptHasRun();
  assert.equal(network.layoutSettled, false);
  FakeGraph.made[0].emit('stabilized', {});
  assert.deepEqual([network.layoutSettled, settled], [true, 1]);
});
