// The plan's links taken without direction: groups, lone nodes, trees.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { graphShape } from '../../host/layout/graph.js';

const summary = (count, links) => {
  const shape = graphShape(count, Int32Array.from(links.flat()));
  return {
    groups: shape.groups.map((g) => [[...g.nodes].sort((a, b) => a - b), g.tree]),
    lone: shape.lone,
    forest: shape.forest,
  };
};

test('groups, lone nodes and whether the links form a forest', () => {
  const cases = [
    // a path 0-1-2 and a pair 3-4; 5 alone
    [6, [[0, 1], [1, 2], [4, 3]],
     { groups: [[[0, 1, 2], true], [[3, 4], true]], lone: [5], forest: true }],
    // a triangle: no forest
    [4, [[0, 1], [1, 2], [2, 0]], { groups: [[[0, 1, 2], false]], lone: [3], forest: false }],
    // a link repeated, one in both directions and one to itself: still a tree
    [3, [[0, 1], [0, 1], [1, 0], [1, 2], [2, 2]],
     { groups: [[[0, 1, 2], true]], lone: [], forest: true }],
    // a node linked only to itself is alone; ends that name no node are dropped
    [3, [[1, 1], [0, 7], [-1, 2]], { groups: [], lone: [0, 1, 2], forest: true }],
    // two cycles joined: the larger group first
    [7, [[5, 6], [0, 1], [1, 2], [2, 3], [3, 0], [3, 4]],
     { groups: [[[0, 1, 2, 3, 4], false], [[5, 6], true]], lone: [], forest: false }],
  ];
  for (const [count, links, expected] of cases) {
    assert.deepEqual(summary(count, links), expected, JSON.stringify(links));
  }
});

test('a group is listed breadth first from its first node', () => {
  const shape = graphShape(5, Int32Array.from([0, 3, 3, 4, 0, 1, 1, 2]));
  assert.deepEqual(shape.groups[0].nodes, [0, 3, 1, 4, 2]);
});
