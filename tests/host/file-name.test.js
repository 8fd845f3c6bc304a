// Exported pictures are named after the page.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { fileBase } from '../../host/ui/file-name.js';

test('the page file name without its extension', () => {
  const cases = [
    ['file:///tmp/plans/food.htm', '', 'food'],
    ['http://localhost:8637/examples/food/kimchi.htm?x=1#node=a', 'mynetwork', 'kimchi'],
    ['file:///C:/plans/%ED%95%9C%EC%8B%9D.htm', '', '한식'],
    ['file:///tmp/v1.2.plan.htm', '', 'v1.2.plan'],
    ['file:///tmp/a%3Cb%3E%7C.htm', '', 'a_b__'],
    ['file:///tmp/%E0%A4%A.htm', '', 'graph'],
    ['http://localhost:8637/', '', 'graph'],
    ['file:///tmp/...htm', '', 'graph'],
    ['not an address', '', 'graph'],
    ['file:///tmp/food.htm', 'second graph', 'food-second_graph'],
  ];
  for (const [href, id, base] of cases) {
    assert.equal(fileBase(href, id), base, href);
  }
});
