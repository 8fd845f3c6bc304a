// The legend's classes and relations, as the page's rows and options give them.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { legendModel, plainText } from '../../host/ui/legend-model.js';
import { mapLinks, rowsById } from '../../host/network/mapping.js';

// As a Tarnwick page gives them (see examples/food.lst).
const OPTIONS = {
  links: { length: 150, width: 1 },
  nodes: { backgroundColor: 'white', fontColor: 'black' },
  groups: {
    dish: { borderColor: 'darkorange', style: 'box', radius: 15 },
    sauce: { borderColor: 'saddlebrown', style: 'database', radius: 15 },
    unused_class: { borderColor: 'red', style: 'circle', radius: 15 },
    dummy: { borderColor: 'white', style: 'dot', radius: 1 },
  },
};
const NODES = [
  { id: '00000', group: 'dummy' },
  { id: 'kimchi', group: 'dish_image', text: '배추김치', style: 'image' },
  { id: 'bulgogi', group: 'dish', text: '불고기', style: '' },
  { id: 'gochujang', group: 'sauce', text: '고추장', style: '' },
  { id: 'stray', text: 'Stray' },
];
const LINKS = [
  { from: 'kimchi', to: 'gochujang', color: 'crimson', style: 'dash-line', title: 'seasoned with' },
  { from: 'bulgogi', to: 'gochujang', color: 'crimson', style: 'dash-line', title: 'seasoned with' },
  { from: 'gochujang', to: 'bulgogi', color: 'black', style: 'arrow', title: 'made with' },
  { from: 'kimchi', to: 'nowhere', color: 'black', style: 'arrow', title: 'made with' },
  { from: 'stray', to: 'kimchi', color: 'green', style: 'arrow-end' },
  { from: 'stray', to: 'bulgogi', color: 'blue', style: 'moving-arrows', title: '<b>a &amp; b</b>' },
];

test('classes: their look, their nodes, pictures counted with their class', () => {
  const model = legendModel(NODES, LINKS, OPTIONS, '(no class)');
  assert.deepEqual(model.classes.map(({ key, name, shape, border, background, count, rows }) =>
    [key, name, shape, border, background, count, rows]), [
    ['dish', 'dish', 'box', 'darkorange', 'white', 2, [1, 2]],
    ['sauce', 'sauce', 'database', 'saddlebrown', 'white', 1, [3]],
    ['', '(no class)', 'box', '#2b7ce9', 'white', 1, [4]],
  ]);
  // The placeholder row and the unused class are not the plan's.
  assert.deepEqual(model.nodeClass, [null, 'dish', 'dish', 'sauce', '']);
});

test('relations: their line, their links; a link to no node is not counted', () => {
  const model = legendModel(NODES, LINKS, OPTIONS);
  assert.deepEqual(model.relations.map(({ key, color, dashes, arrow, count, links }) =>
    [key, color, dashes, arrow, count, links]), [
    ['seasoned with', 'crimson', [10, 5], 'none', 2, [0, 1]],
    ['made with', 'black', false, 'middle', 1, [2]],
    ['green arrow-end', 'green', false, 'end', 1, [4]],
    ['a & b', 'blue', false, 'moving', 1, [5]],
  ]);
  assert.deepEqual(model.linkRelation,
                   ['seasoned with', 'seasoned with', 'made with', null, 'green arrow-end', 'a & b']);
});

test('the links as mapped for the drawing give the same relations', () => {
  const { edges } = mapLinks(LINKS, rowsById(NODES), OPTIONS);
  assert.deepEqual(legendModel(NODES, LINKS, OPTIONS, '', edges), legendModel(NODES, LINKS, OPTIONS));
});

test('class names read underscores as blanks; no options at all', () => {
  const model = legendModel([{ id: 'a', group: 'side_dish', text: 'A' }], [], undefined);
  assert.equal(model.classes[0].name, 'side dish');
  assert.deepEqual(model.relations, []);
});

test('the text of a title', () => {
  for (const [html, text] of [
    ['<a href="x">김치_(沈菜)</a>', '김치_(沈菜)'],
    ['a &lt;b&gt; &#44032;&#x41; &bogus; &#0;', 'a <b> 가A &bogus; &#0;'],
    ['  two\nlines ', 'two lines'],
  ]) {
    assert.equal(plainText(html), text);
  }
});
