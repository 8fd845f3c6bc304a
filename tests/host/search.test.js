// Finding nodes by label, id and the initials of their Hangul.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { buildIndex, search } from '../../host/ui/search.js';
import { initialOf, normalizeTyped } from '../../host/ui/hangul.js';

const NODES = [
  { row: 1, id: 'kim', label: '김민준' },
  { row: 2, id: 'kimchi', label: '배추김치 (沈菜)' },
  { row: 3, id: 'mina', label: '김미나' },
  { row: 4, id: 'kkachi', label: '까치' },
  { row: 5, id: 'chicken', label: 'Fried_Chicken' },
  { row: 6, id: 'jeonju', label: '전주 (全州)' },
  { row: 7, id: 'dak', label: '닭갈비' },
  { row: 8, id: 'nolabel', label: '' },
  { row: 9, id: 'gangjeong', label: '닭강정' },
];
const index = buildIndex(NODES);
const rows = (typed) => search(index, typed).map((offer) => offer.row);

test('the initial of a syllable, and what a keyboard types', () => {
  assert.equal([...'김민준 까치 A'].map(initialOf).join('|'), 'ㄱ|ㅁ|ㅈ||ㄲ|ㅊ||');
  // Conjoining initials and clusters typed without a vowel read as plain initials.
  assert.equal(normalizeTyped('\u1100\u1106ㄳ'), 'ㄱㅁㄱㅅ');
  // A decomposed syllable reads as the composed one.
  assert.equal(normalizeTyped('\u1100\u1175\u11b7'), '김');
});

test('what each typed text finds, best first', () => {
  const cases = [
    ['ㄱㅁㅈ', [1]],
    ['\u3131\u3141\u3148', [1]],  // compatibility jamo, as keyboards type them
    ['\u1100\u1106\u110c', [1]],  // conjoining jamo, as some input methods give
    ['ㄱㅁ', [1, 3]],
    ['ㅁㅈ', [1]],
    ['ㄱㅊ', [4, 2]],  // 까치 at its start, then inside a label
    ['김ㅁ', [1, 3]],  // a syllable then an initial
    ['ㄱ', [4, 1, 3, 7, 9, 2]],  // a plain consonant also finds its double; starts first
    ['ㄲ', [4]],  // a double finds only the double
    ['기', [1, 3, 2]],  // a syllable still being typed
    ['김민', [1, 3]],  // 민 may be 미 followed by ㄴ...
    ['김민준', [1]],
    ['닥', []],
    ['달', [7, 9]],  // on the way to 닭
    ['닭ㄱ', [7, 9]],
    ['닭갈', [7]],
    ['沈菜', [2]],  // Hanja as written
    ['全', [6]],
    ['fried chicken', [5]],  // underscores read as blanks
    ['fried_chicken', [5]],
    ['CHICK', [5]],
    ['kimchi', [2]],  // by id
    ['kim', [1, 2]],
    ['chi', [5, 4, 2]],  // a word start in a label, then ids
    ['', []],
    ['   ', []],
    ['zzz', []],
  ];
  for (const [typed, expected] of cases) {
    assert.deepEqual(rows(typed), expected, `typed ${JSON.stringify(typed)}`);
  }
});

test('offers carry the label to show, and stop at ten', () => {
  const many = buildIndex(Array.from({ length: 50 }, (_, i) => ({
    row: i, id: `n${i}`, label: `노드_${i}`,
  })));
  const offers = search(many, 'ㄴㄷ');
  assert.equal(offers.length, 10);
  assert.deepEqual(offers[0], { row: 0, id: 'n0', label: '노드 0', rank: 1 });
  assert.equal(search(many, 'n1').length, 10);
  // Shorter labels first among equals: n1 before n10..n19.
  assert.equal(search(many, 'n1')[0].row, 1);
});

test('text a reader cannot type does not break search', () => {
  const odd = buildIndex([{ row: 0, id: null, label: '\ud800 𝒳 (x)' }, { row: 1, id: 7 }]);
  assert.deepEqual(search(odd, '𝒳').map((o) => o.row), [0]);
  assert.deepEqual(search(odd, '7').map((o) => o.row), [1]);
  assert.deepEqual(search(odd, '(').map((o) => o.row), [0]);
  assert.deepEqual(search(odd, '.*').map((o) => o.row), []);
});
