// The graph fitted into the part of the frame the toolbar and legend leave free.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { fitClear } from '../../host/ui/fitting.js';

const FRAME = { width: 1000, height: 440 };
const TOOLBAR = { left: 6, top: 6, right: 460, bottom: 36 };
const LEGEND = { left: 806, top: 6, right: 994, bottom: 250 };

// Where a graph point lands in the frame for a view.
function onScreen(view, point) {
  return { x: FRAME.width / 2 + (point.x - view.position.x) * view.scale,
           y: FRAME.height / 2 + (point.y - view.position.y) * view.scale };
}

function assertClear(view, box, covered) {
  const corners = [{ x: box.left, y: box.top }, { x: box.right, y: box.bottom }].map((p) => onScreen(view, p));
  const drawn = { left: corners[0].x, top: corners[0].y, right: corners[1].x, bottom: corners[1].y };
  assert.ok(drawn.left >= 0 && drawn.top >= 0 && drawn.right <= FRAME.width &&
            drawn.bottom <= FRAME.height, JSON.stringify(drawn));
  for (const rect of covered) {
    assert.ok(!(drawn.left < rect.right && rect.left < drawn.right && drawn.top < rect.bottom &&
                rect.top < drawn.bottom), `under ${JSON.stringify(rect)}: ${JSON.stringify(drawn)}`);
  }
  return drawn;
}

test('a wide graph goes under the toolbar, beside the legend', () => {
  const box = { left: -500, top: -200, right: 500, bottom: 200 };
  const view = fitClear(box, FRAME, [TOOLBAR, LEGEND]);
  const drawn = assertClear(view, box, [TOOLBAR, LEGEND]);
  // The area below the toolbar and left of the legend: 806 - 24 wide, 404 - 24 high.
  assert.ok(Math.abs(view.scale - Math.min(782 / 1000, 380 / 400)) < 1e-9, String(view.scale));
  assert.ok(drawn.top >= 36);
});

test('a small graph is not zoomed in; no controls leaves the whole frame', () => {
  const small = { left: 0, top: 0, right: 100, bottom: 50 };
  assert.equal(fitClear(small, FRAME, [TOOLBAR, LEGEND]).scale, 1);
  const box = { left: 0, top: 0, right: 2000, bottom: 880 };
  const view = fitClear(box, FRAME, []);
  assert.ok(Math.abs(view.scale - (440 - 24) / 880) < 1e-9);
  assert.deepEqual(view.position, { x: 1000, y: 440 });
  assertClear(view, box, []);
});

test('a tall graph in a frame the controls nearly fill still gets a place', () => {
  const box = { left: 0, top: 0, right: 10, bottom: 1000 };
  const covered = [{ left: -5, top: -5, right: 990, bottom: 30 }, { left: 900, top: 0, right: 1000, bottom: 440 }];
  const view = fitClear(box, FRAME, covered);
  assertClear(view, box, covered);
  // A single point, or controls covering everything: a finite view.
  const point = fitClear({ left: 3, top: 3, right: 3, bottom: 3 }, FRAME, [{ left: 0, top: 0, right: 1000, bottom: 440 }]);
  assert.ok(Number.isFinite(point.scale) && Number.isFinite(point.position.x));
});
