// Where the nodes start, when the layout counts as settled, and the turn that
// lays a settled graph along its frame.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { physicsFor, initialPositions, alignedToFrame } = require('../../host/network/layout.js');

const distance = (p) => Math.hypot(p.x, p.y);

test('linked nodes start inside, lone nodes around them, all on one disc', () => {
  const links = [{ from: 7, to: 8 }, { from: 8, to: 9 }, { from: 9, to: 7 }, { from: 9, to: 9 }];
  const positions = initialPositions(100, links);
  assert.equal(positions.length, 100);
  const linked = Math.max(...[7, 8, 9].map((n) => distance(positions[n])));
  const lone = Math.min(...positions.filter((_, n) => n < 7 || n > 9).map(distance));
  assert.ok(linked < lone, `${linked} >= ${lone}`);
  const keys = new Set(positions.map((p) => `${Math.round(p.x)} ${Math.round(p.y)}`));
  assert.equal(keys.size, 100, 'two nodes start at one place');
  assert.deepEqual(initialPositions(0, []), []);
});

test('a graph settles once its nodes move by about half a pixel at the fitted scale', () => {
  const small = physicsFor(7, 440, { links: { length: 150 }, stabilize: false });
  const large = physicsFor(1001, 440, {});
  assert.equal(small.minVelocity, 0.75);
  assert.ok(large.minVelocity > 5 && large.minVelocity <= 10, String(large.minVelocity));
  assert.deepEqual([small.barnesHut.springLength, small.stabilization.enabled], [150, false]);
  assert.equal(physicsFor(7, 440, { stabilize: true }).stabilization.enabled, true);
});

test('a settled graph is turned so that its longer extent lies along the frame', () => {
  // Points along the line y = x.
  const positions = {};
  for (let i = 0; i < 10; ++i) {
    positions[i] = { x: i * 10, y: i * 10 + (i % 2) };
  }
  const wide = alignedToFrame(positions, 800, 400);
  const ys = Object.values(wide).map((p) => p.y);
  assert.ok(Math.max(...ys) - Math.min(...ys) < 5, 'not laid along the width');
  const tall = alignedToFrame(positions, 300, 600);
  const xs = Object.values(tall).map((p) => p.x);
  assert.ok(Math.max(...xs) - Math.min(...xs) < 5, 'not laid along the height');
  // Already along the frame, or too few nodes to say: no turn.
  assert.equal(alignedToFrame(wide, 800, 400), null);
  assert.equal(alignedToFrame({ a: { x: 0, y: 0 }, b: { x: 0, y: 9 } }, 800, 400), null);
});
