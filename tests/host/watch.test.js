// The watcher over vis-network's layout: the view follows the moving graph
// until the user moves it, and the settled graph is turned and fitted once.

import assert from 'node:assert/strict';
import { afterEach, beforeEach, mock, test } from 'node:test';

import { watchLayout } from '../../host/network/watch.js';

// Stands in for vis-network's Network: records fits, moves and stops, and lets
// the test fire its events.
function fakeGraph(positions = {}) {
  const handlers = {};
  const graph = {
    fits: 0,
    moved: {},
    stopped: false,
    body: { container: { getBoundingClientRect: () => ({ width: 800, height: 400 }) } },
    on: (name, handler) => (handlers[name] = handlers[name] || []).push(handler),
    once(name, handler) {
      const once = (details) => {
        handlers[name] = handlers[name].filter((h) => h !== once);
        handler(details);
      };
      this.on(name, once);
    },
    emit: (name, details) => (handlers[name] || []).slice().forEach((h) => h(details)),
    fit() {
      ++this.fits;
    },
    getPositions: () => positions,
    moveNode(id, x, y) {
      this.moved[id] = { x, y };
    },
    stopSimulation() {
      this.stopped = true;
    },
  };
  return graph;
}

beforeEach(() => mock.timers.enable({ apis: ['setInterval'] }));
afterEach(() => mock.timers.reset());

test('the view follows the moving graph until the user zooms or drags the view', () => {
  const graph = fakeGraph();
  watchLayout(graph, () => {});
  mock.timers.tick(1000);
  const followed = graph.fits;
  assert.ok(followed >= 3, String(followed));
  // Dragging a node is not moving the view.
  graph.emit('dragStart', { nodes: [4] });
  mock.timers.tick(500);
  assert.ok(graph.fits > followed);
  graph.emit('dragStart', { nodes: [] });
  const dragged = graph.fits;
  mock.timers.tick(1000);
  assert.equal(graph.fits, dragged);
});

test('the settled graph is turned along the frame, fitted, and reported once', () => {
  // Spread along the y axis, in a frame wider than tall.
  const positions = { a: { x: 0, y: -100 }, b: { x: 1, y: 0 }, c: { x: 0, y: 100 } };
  const graph = fakeGraph(positions);
  let settled = 0;
  const stop = watchLayout(graph, () => ++settled);
  graph.emit('stabilized', {});
  graph.emit('stabilized', {});
  assert.equal(settled, 1);
  assert.ok(Math.abs(graph.moved.a.y - graph.moved.c.y) < 5, JSON.stringify(graph.moved));
  const fits = graph.fits;
  mock.timers.tick(1000);
  assert.equal(graph.fits, fits, 'refitted after settling');
  stop();
});

test('a zoomed graph is not turned or fitted when it settles', () => {
  const graph = fakeGraph({ a: { x: 0, y: -100 }, b: { x: 1, y: 0 }, c: { x: 0, y: 100 } });
  let settled = 0;
  watchLayout(graph, () => ++settled);
  graph.emit('zoom', {});
  graph.emit('stabilized', {});
  assert.deepEqual([settled, graph.fits, graph.moved], [1, 0, {}]);
});

test('a graph that never comes to rest is stopped after a bound of steps', () => {
  const graph = fakeGraph();
  const stop = watchLayout(graph, () => {});
  for (let step = 0; step < 1499; ++step) {
    graph.emit('afterDrawing');
  }
  assert.equal(graph.stopped, false);
  graph.emit('afterDrawing');
  assert.equal(graph.stopped, true);
  stop();
});
