// The turn that lays a settled graph along its frame.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { alignedToFrame } from '../../host/network/turn.js';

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
