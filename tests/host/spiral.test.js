// Where the nodes start.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { initialPositions } from '../../host/network/spiral.js';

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
