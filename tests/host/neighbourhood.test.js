// Neighbourhoods over the shown links, and the neighbour an arrow key goes to.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { adjacency, neighbourhood, neighboursOf, towards } from '../../host/ui/neighbourhood.js';

// 0 - 1 - 2 - 3, 1 - 4, a loop on 4, two links 0 - 1, and 5 alone.
const EDGES = [
  { id: 'a', from: 0, to: 1 }, { id: 'b', from: 1, to: 2 }, { id: 'c', from: 2, to: 3 },
  { id: 'd', from: 4, to: 1 }, { id: 'e', from: 4, to: 4 }, { id: 'f', from: 1, to: 0 },
];
const around = adjacency(EDGES);
const sorted = (set) => [...set].sort();

test('one and two steps from a node', () => {
  const cases = [
    [0, 1, [0, 1], ['a', 'f']],
    [0, 2, [0, 1, 2, 4], ['a', 'b', 'd', 'f']],
    [1, 1, [0, 1, 2, 4], ['a', 'b', 'd', 'f']],
    [4, 1, [1, 4], ['d', 'e']],
    [5, 2, [5], []],
    [3, 0, [3], []],
  ];
  for (const [start, steps, nodes, edges] of cases) {
    const found = neighbourhood(around, start, steps);
    assert.deepEqual([sorted(found.nodes), sorted(found.edges)], [nodes, edges], `${start}/${steps}`);
  }
  assert.deepEqual(neighboursOf(around, 1).sort(), [0, 2, 4]);
  assert.deepEqual(neighboursOf(around, 4), [1]);
});

test('the neighbour lying in a direction', () => {
  const from = { x: 0, y: 0 };
  const around4 = [
    { id: 'east', x: 100, y: 10 }, { id: 'far-east', x: 300, y: 0 },
    { id: 'north', x: 5, y: -80 }, { id: 'south-west', x: -60, y: 70 },
  ];
  const cases = [
    ['right', 'east'], ['up', 'north'], ['down', 'south-west'], ['left', 'south-west'],
    ['sideways', null],
  ];
  for (const [direction, expected] of cases) {
    assert.equal(towards(from, around4, direction), expected, direction);
  }
  // A near node well off the way loses to a farther one on it.
  assert.equal(towards(from, [{ id: 'skewed', x: 50, y: 45 }, { id: 'straight', x: 120, y: 0 }],
                       'right'), 'straight');
  // None that way, or only the node itself.
  assert.equal(towards(from, [{ id: 'west', x: -10, y: 0 }, { id: 'self', x: 0, y: 0 }], 'right'),
               null);
});
