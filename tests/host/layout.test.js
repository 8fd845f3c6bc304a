// The whole layout: trees in rows or rings with every parent above or inside
// its children, no two boxes overlapping in any mode, and the same drawing on
// every run.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { nodeBox } from '../../host/layout/boxes.js';
import { computeLayout } from '../../host/layout/layout.js';
import { overlappingPairs } from '../../host/layout/overlap.js';

// A fixed sequence of numbers in [0, 1).
function numbers(seed) {
  let s = seed;
  return () => {
    s = (s * 1103515245 + 12345) % 2147483648;
    return s / 2147483648;
  };
}

const Shapes = ['box', 'ellipse', 'database', 'circle', 'dot', 'star', 'text', 'diamond'];

function input(count, links, mode = 'auto') {
  const random = numbers(count);
  const boxes = Array.from({ length: count }, (_, v) => nodeBox({
    shape: Shapes[v % Shapes.length], label: '가나다라'.slice(0, 2 + Math.floor(random() * 3)),
    fontSize: 15, size: 15 }));
  return {
    count, ends: Int32Array.from(links.flat()), mode, frame: { width: 1000, height: 440 },
    width: Float64Array.from(boxes, (b) => b.width), height: Float64Array.from(boxes, (b) => b.height),
    dy: Float64Array.from(boxes, (b) => b.dy),
  };
}

// A tree of `count` nodes, each node's children after it, links parent to child.
function treeLinks(count, most) {
  const links = [];
  for (let parent = 0, child = 1; child < count; ++parent) {
    for (let k = 0; k < 2 + (parent % (most - 1)) && child < count; ++k) {
      links.push([parent, child++]);
    }
  }
  return links;
}

function randomLinks(count, linkCount, seed) {
  const random = numbers(seed);
  return Array.from({ length: linkCount }, () => [Math.floor(random() * count),
                                                   Math.floor(random() * count)]);
}

const all = (count) => Array.from({ length: count }, (_, v) => v);
const boxesOf = (layoutInput) => ({ width: layoutInput.width, height: layoutInput.height,
                                    dy: layoutInput.dy });

test('a narrow tree is drawn in rows, each parent above its children', () => {
  const links = treeLinks(40, 3);
  const plan = input(40, links);
  const { positions, groups } = computeLayout(plan);
  assert.deepEqual(groups, [{ nodes: 40, drawn: 'rows' }]);
  for (const [parent, child] of links) {
    assert.ok(positions[2 * parent + 1] < positions[2 * child + 1], `${parent} -> ${child}`);
  }
  assert.equal(overlappingPairs(all(40), positions, boxesOf(plan)), 0);
});

test('a broad tree is drawn in rings, each parent nearer the root than its children', () => {
  const links = treeLinks(600, 7);
  const plan = input(600, links);
  const { positions, groups } = computeLayout(plan);
  assert.deepEqual(groups, [{ nodes: 600, drawn: 'rings' }]);
  const distance = (v) => Math.hypot(positions[2 * v] - positions[0], positions[2 * v + 1] - positions[1]);
  for (const [parent, child] of links) {
    assert.ok(distance(parent) < distance(child), `${parent} -> ${child}`);
  }
  assert.equal(overlappingPairs(all(600), positions, boxesOf(plan)), 0);
});

test('links from child to parent hang the tree from the node they all lead to', () => {
  const links = treeLinks(30, 3).map(([parent, child]) => [child, parent]);
  const { positions } = computeLayout(input(30, links));
  for (const [child, parent] of links) {
    assert.ok(positions[2 * parent + 1] < positions[2 * child + 1], `${child} -> ${parent}`);
  }
});

test('no two boxes overlap, whichever layout is asked for', () => {
  const links = randomLinks(300, 300, 5);
  for (const mode of ['auto', 'tree', 'force']) {
    const plan = input(300, links, mode);
    const { positions } = computeLayout(plan);
    assert.equal(overlappingPairs(all(300), positions, boxesOf(plan)), 0, mode);
    assert.ok(positions.every(Number.isFinite), mode);
  }
});

test('the same plan gives the same drawing on every run', () => {
  const links = randomLinks(1000, 1000, 11);
  const first = computeLayout(input(1000, links)).positions;
  const second = computeLayout(input(1000, links)).positions;
  assert.deepEqual(second, first);
  assert.ok(first.some((value) => value !== 0));
});

test('a plan without links is a grid of about the frame\'s shape', () => {
  const plan = input(200, []);
  const { positions } = computeLayout(plan);
  const xs = new Set();
  const ys = new Set();
  for (let v = 0; v < 200; ++v) {
    xs.add(Math.round(positions[2 * v]));
    ys.add(Math.round(positions[2 * v + 1] + plan.dy[v]));
  }
  assert.ok(xs.size > ys.size && xs.size * ys.size < 260, `${xs.size} columns, ${ys.size} rows`);
  assert.equal(overlappingPairs(all(200), positions, boxesOf(plan)), 0);
  assert.deepEqual(computeLayout(input(0, [])).positions, new Float64Array(0));
});
