// Groups packed side by side in the frame's proportions, lone nodes in a grid.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { packGroups, skyline } from '../../host/layout/pack.js';

const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width &&
                          a.y < b.y + b.height && b.y < a.y + a.height;

test('the skyline puts each box where it rests lowest, within the width', () => {
  const { corners, width, height } = skyline(
      [{ width: 60, height: 40 }, { width: 40, height: 20 }, { width: 40, height: 20 }], 100);
  assert.deepEqual(corners, [{ x: 0, y: 0 }, { x: 60, y: 0 }, { x: 60, y: 20 }]);
  assert.deepEqual([width, height], [100, 40]);
});

test('packed groups do not overlap and fill a block of about the frame\'s shape', () => {
  for (const aspect of [0.5, 1, 2.3, 4]) {
    const groups = Array.from({ length: 60 }, (_, i) => ({ width: 50 + (i * 37) % 90,
                                                           height: 30 + (i * 53) % 70 }));
    groups.push({ width: 600, height: 400 });
    const packed = packGroups(groups, 0, { width: 1, height: 1 }, aspect, 10);
    const placed = groups.map((g, i) => ({ ...packed.corners[i], ...g }));
    for (let i = 0; i < placed.length; ++i) {
      assert.ok(placed[i].x >= 0 && placed[i].y >= 0);
      assert.ok(placed[i].x + placed[i].width <= packed.width + 1e-9);
      assert.ok(placed[i].y + placed[i].height <= packed.height + 1e-9);
      for (let j = i + 1; j < placed.length; ++j) {
        assert.ok(!overlap(placed[i], placed[j]), `groups ${i} and ${j} overlap at ${aspect}`);
      }
    }
    const shape = packed.width / packed.height;
    assert.ok(shape > aspect / 1.6 && shape < aspect * 1.6, `${shape} for a frame of ${aspect}`);
    const used = placed.reduce((sum, g) => sum + g.width * g.height, 0);
    assert.ok(used / (packed.width * packed.height) > 0.6, 'the block is mostly empty');
  }
});

test('lone nodes sit in a grid beside the groups, or make the block alone', () => {
  const cell = { width: 40, height: 20 };
  const withGroups = packGroups([{ width: 400, height: 300 }], 50, cell, 2, 10, 5);
  const grid = withGroups.grid;
  assert.ok(grid.x >= 400 || grid.y >= 300, JSON.stringify(grid));
  const onlyLone = packGroups([], 100, cell, 2, 10, 5);
  assert.deepEqual(onlyLone.corners, []);
  const rows = Math.ceil(100 / onlyLone.grid.columns);
  assert.equal(onlyLone.width, onlyLone.grid.columns * 45 - 5);
  assert.equal(onlyLone.height, rows * 25 - 5);
  // 100 cells of 2:1 in a frame of 2:1 make a grid of about ten by ten
  assert.ok(onlyLone.grid.columns >= 8 && onlyLone.grid.columns <= 12, String(onlyLone.grid.columns));
});
