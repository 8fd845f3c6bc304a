// Enter follows a node's address only where a link could go.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { followable } from '../../host/ui/keyboard.js';

test('the addresses Enter opens', () => {
  const base = 'file:///tmp/plans/food.htm';
  const cases = [
    ['http://localhost:8637/examples/food/kimchi.htm', 'http://localhost:8637/examples/food/kimchi.htm'],
    [' https://example.org/a b ', 'https://example.org/a%20b'],
    ['kimchi.htm', 'file:///tmp/plans/kimchi.htm'],
    ['javascript:alert(1)', null],
    [' JAVASCRIPT:alert(1)', null],
    ['data:text/html,<script>alert(1)</script>', null],
    ['', null],
    [undefined, null],
    ['http://[bad', null],
  ];
  for (const [address, opened] of cases) {
    assert.equal(followable(address, base), opened, String(address));
  }
});
