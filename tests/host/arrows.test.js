// The arrowheads along links of style moving-arrows.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { drawMovingArrows } from '../../host/network/arrows.js';

// Records each filled triangle as its three corners and its colour.
function recordingContext() {
  const triangles = [];
  let corners = [];
  return {
    triangles,
    fillStyle: null,
    beginPath() {
      corners = [];
    },
    moveTo(x, y) {
      corners.push({ x, y });
    },
    lineTo(x, y) {
      corners.push({ x, y });
    },
    closePath() {},
    fill() {
      triangles.push({ corners, color: this.fillStyle });
    },
  };
}

const edgesOf = (list) => ({ get: ({ filter }) => list.filter(filter) });

test('arrowheads at a quarter, half and three quarters, pointing to the second node', () => {
  const context = recordingContext();
  const graph = { getPositions: () => ({ 0: { x: 0, y: 0 }, 1: { x: 100, y: 0 } }) };
  drawMovingArrows(context, graph, edgesOf([
    { from: 0, to: 1, movingArrows: true, color: { color: 'red' } },
    { from: 1, to: 0, color: { color: 'blue' } },
  ]));
  assert.equal(context.triangles.length, 3);
  context.triangles.forEach(({ corners, color }, i) => {
    const [tip, ...back] = corners;
    const middle = 25 * (i + 1);
    assert.equal(color, 'red');
    assert.ok(tip.x > middle && back.every((corner) => corner.x < middle),
              JSON.stringify(corners));
    assert.ok(Math.abs(tip.y) < 1e-9 && back[0].y * back[1].y < 0, JSON.stringify(corners));
  });
});

test('a link whose ends are not drawn, or stand at one place, gets no arrowheads', () => {
  const context = recordingContext();
  const graph = { getPositions: () => ({ 0: { x: 5, y: 5 }, 1: { x: 5, y: 5 } }) };
  drawMovingArrows(context, graph, edgesOf([
    { from: 0, to: 1, movingArrows: true, color: { color: 'red' } },
    { from: 0, to: 7, movingArrows: true, color: { color: 'red' } },
  ]));
  assert.deepEqual(context.triangles, []);
});
