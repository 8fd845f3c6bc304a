// Pale colours for the dimmed part of the graph.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { paler, rgbOf } from '../../host/ui/colours.js';

test('colours read and made pale', () => {
  const cases = [
    ['#000', [0, 0, 0], '#d9d9d9'],
    ['#DC143C', [220, 20, 60], '#fadce2'],
    ['#dc143c80', [220, 20, 60], '#fadce2'],
    ['rgba(43, 124, 233, 0.5)', [43, 124, 233], '#dfebfc'],
    ['rgb(255,255,255)', [255, 255, 255], '#ffffff'],
  ];
  for (const [colour, rgb, pale] of cases) {
    assert.deepEqual(rgbOf(colour), rgb, colour);
    assert.equal(paler(rgb, 0.15), pale, colour);
  }
  for (const colour of ['crimson', '#12', 'rgb(1,2)', '', undefined]) {
    assert.equal(rgbOf(colour), null, String(colour));
  }
});
