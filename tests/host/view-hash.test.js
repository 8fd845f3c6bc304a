// The view in the address's # part: written, read back, and read from garbage.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { decodeView, encodeView } from '../../host/ui/view-hash.js';

const EMPTY = { node: null, hiddenClasses: [], hiddenRelations: [], zoom: null, rest: [] };

test('a view goes into the # part and comes back the same', () => {
  const views = [
    { ...EMPTY },
    { ...EMPTY, node: 'kimchi' },
    { ...EMPTY, node: '김치 & 밥=1,2#3%', hiddenClasses: ['side dish', 'a,b'],
      hiddenRelations: ['made with', '沈菜'], zoom: { scale: 1.5, x: 120.5, y: -40 } },
    { ...EMPTY, zoom: { scale: 0.0123, x: 0, y: 1e6 } },
    { ...EMPTY, node: 'x', rest: ['top', 'other=1'] },
  ];
  for (const view of views) {
    const hash = encodeView(view);
    assert.doesNotMatch(hash, /[\s#]/);
    assert.deepEqual(decodeView(`#${hash}`), view, hash);
  }
  assert.equal(encodeView({ ...EMPTY, node: 'kimchi', hiddenClasses: ['sauce', 'region'],
                            hiddenRelations: ['made with'], zoom: { scale: 1.5, x: 120, y: -40 } }),
               'node=kimchi&hidden=sauce,region&hidden-links=made%20with&zoom=1.5,120,-40');
});

test('what cannot be read is left out, and the rest of the # part is kept', () => {
  const cases = [
    ['', EMPTY],
    ['#', EMPTY],
    ['#node=', EMPTY],
    ['#node=%E0%A4%A', { ...EMPTY, node: null }],
    ['#zoom=abc', EMPTY],
    ['#zoom=1,2', EMPTY],
    ['#zoom=0,0,0', EMPTY],
    ['#zoom=1e9,0,0', EMPTY],
    ['#zoom=1,Infinity,0', EMPTY],
    ['#zoom=2,1e99,0', EMPTY],
    ['#zoom=2,-3.5,4e2', { ...EMPTY, zoom: { scale: 2, x: -3.5, y: 400 } }],
    ['#hidden=a,%ZZ', EMPTY],
    ['#hidden=a,a,b', { ...EMPTY, hiddenClasses: ['a', 'b'] }],
    ['#section-2&node=n1&&=x', { ...EMPTY, node: 'n1', rest: ['section-2', '=x'] }],
    [`#${'x'.repeat(30000)}`, EMPTY],
    [null, EMPTY],
  ];
  for (const [hash, view] of cases) {
    assert.deepEqual(decodeView(hash), view, String(hash).slice(0, 40));
  }
});

test('a graph in another element keeps its own keys', () => {
  const hash = encodeView({ ...EMPTY, node: 'b', rest: ['node=a'] }, 'second');
  assert.equal(hash, 'node=a&second.node=b');
  assert.equal(decodeView(hash).node, 'a');
  assert.equal(decodeView(hash, 'second').node, 'b');
});
