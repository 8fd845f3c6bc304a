// When the layout counts as settled.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { physicsFor } from '../../host/network/physics.js';

test('a graph settles once its nodes move by about half a pixel at the fitted scale', () => {
  const small = physicsFor(7, 440, { links: { length: 150 }, stabilize: false });
  const large = physicsFor(1001, 440, {});
  assert.equal(small.minVelocity, 0.75);
  assert.ok(large.minVelocity > 5 && large.minVelocity <= 10, String(large.minVelocity));
  assert.deepEqual([small.barnesHut.springLength, small.stabilization.enabled], [150, false]);
  assert.equal(physicsFor(7, 440, { stabilize: true }).stabilization.enabled, true);
});
