// The page's nodes, links and options mapped onto vis-network's.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  mapNode, mapLink, mapLinks, mapOptions, rowsById, frameStyle,
} from '../../host/network/mapping.js';

const PH = 'http://host/VR/style/noimage.png';

// The page's options, as its template writes them.
const PAGE_OPTIONS = {
  width: '100%', height: '440px', stabilize: false, selectable: true,
  links: { length: 150, width: 1 },
  nodes: { fontFace: 'HCR Batang', fontSize: 15, backgroundColor: 'white',
           highlightColor: 'gold', fontColor: 'black' },
  groups: {
    person: { borderColor: 'blue', style: 'box', radius: 15 },
    gem: { borderColor: 'purple', style: 'diamond', radius: 15 },
    dummy: { borderColor: 'white', style: 'dot', radius: 1 },
  },
};

test('a node takes its class\'s shape and colours; an empty cell is not given', () => {
  const cases = [
    // [row, shape, border, size]
    [{ id: 'a', group: 'person', style: '' }, 'box', 'blue', undefined],
    [{ id: 'b', group: 'gem', style: '' }, 'diamond', 'purple', 15],
    [{ id: 'c', group: 'person', style: 'ellipse', borderColor: 'red' }, 'ellipse', 'red',
     undefined],
    [{ id: 'd', group: 'dummy' }, 'dot', 'white', 1],
    [{ id: 'e', group: 'nobody', style: 'star' }, 'star', '#2b7ce9', 5],
    [{ id: 'f', group: 'person', style: 'squiggle' }, 'box', 'blue', undefined],
  ];
  for (const [row, shape, border, size] of cases) {
    const node = mapNode(row, 3, PAGE_OPTIONS, PH);
    assert.deepEqual([node.id, node.shape, node.color.border, node.size], [3, shape, border, size],
                     row.id);
    assert.equal(node.color.highlight.background, 'gold', row.id);
    assert.deepEqual(node.font, {
      color: 'black', size: 15,
      face: 'HCR Batang, "Noto Sans CJK KR", "Malgun Gothic", "Apple SD Gothic Neo", NanumGothic',
    }, row.id);
  }
});

test('labels outside their shape have a light background; a cylinder\'s label sits in its body', () => {
  const font = (row) => mapNode(row, 0, PAGE_OPTIONS, PH).font.background;
  assert.equal(font({ id: 'g', group: 'gem', text: 'Ruby' }), 'rgba(255, 255, 255, 0.85)');
  assert.equal(font({ id: 't', style: 'text', text: 'Note' }), 'rgba(255, 255, 255, 0.85)');
  assert.equal(font({ id: 'p', group: 'person', text: 'Kim' }), undefined);
  assert.equal(font({ id: 'g', group: 'gem' }), undefined);
  // 서울 at 15 px: 30 wide, so a cylinder 40 tall; its label's middle 40/12 below the centre.
  const place = mapNode({ id: 's', style: 'database', text: '서울' }, 0, PAGE_OPTIONS, PH);
  assert.deepEqual(place.margin, { top: 16, bottom: 5, left: 5, right: 5 });
  assert.equal(mapNode({ id: 'e', style: 'database' }, 0, PAGE_OPTIONS, PH).margin, undefined);
});

test('shape names of other graph tools draw as such shapes', () => {
  const shapes = {
    rect: 'box', box: 'box', circle: 'circle', ellipse: 'ellipse', database: 'database',
    text: 'text', dot: 'dot', star: 'star', triangle: 'triangle',
    triangleDown: 'triangleDown', square: 'square', diamond: 'diamond', hexagon: 'hexagon',
    '': 'box', toString: 'box', cloud: 'box',
  };
  for (const [style, shape] of Object.entries(shapes)) {
    assert.equal(mapNode({ id: 'n', style }, 0, {}, PH).shape, shape, style);
  }
});

test('a node drawn as its picture keeps its class\'s colours, its picture and its title', () => {
  const node = mapNode({ id: 'p1', group: 'person_image', text: 'Kim', style: 'image',
                         image: 'http://pictures/p1.png', title: '<a href="x">Kim</a>' },
                       1, PAGE_OPTIONS, PH);
  assert.deepEqual(
      [node.shape, node.color.border, node.size, node.image, node.brokenImage, node.label,
       node.title],
      ['image', 'blue', 30, 'http://pictures/p1.png', PH, 'Kim', '<a href="x">Kim</a>']);
  // A picture node that names no picture shows the placeholder; other nodes load none.
  assert.equal(mapNode({ id: 'p2', style: 'image' }, 2, {}, PH).image, PH);
  assert.equal(mapNode({ id: 'p3', image: 'http://pictures/p3.png' }, 3, {}, PH).image,
               undefined);
});

test('a node with x and y stands there', () => {
  const node = mapNode({ id: 'n', x: 10, y: '-20' }, 0, {}, PH);
  assert.deepEqual([node.x, node.y, node.fixed], [10, -20, { x: true, y: true }]);
});

test('each link style draws as it says', () => {
  const ids = rowsById([{ id: 'a' }, { id: 'b' }]);
  const cases = [
    // [style, dashes, arrow half way, arrow at the end, moving arrows]
    ['line', false, false, false, undefined],
    ['arrow', false, true, false, undefined],
    ['arrow-end', false, false, true, undefined],
    ['dash-line', [10, 5], false, false, undefined],
    ['dot-line', [2, 4], false, false, undefined],
    ['moving-arrows', false, false, false, true],
    ['zigzag', false, false, false, undefined],
    ['', false, false, false, undefined],
  ];
  for (const [style, dashes, middle, end, moving] of cases) {
    const edge = mapLink({ from: 'a', to: 'b', color: 'red', style, title: 'part of' }, 7, ids,
                         PAGE_OPTIONS);
    assert.deepEqual(
        [edge.id, edge.from, edge.to, edge.color.color, edge.title, edge.length, edge.dashes,
         edge.arrows.middle.enabled, edge.arrows.to.enabled, edge.movingArrows],
        [7, 0, 1, 'red', 'part of', 150, dashes, middle, end, moving], style);
  }
  const dashed = mapLink({ from: 'a', to: 'b', style: 'dash-line' }, 0, ids,
                         { links: { dashlength: 6, dashgap: 3 } });
  assert.deepEqual([dashed.dashes, dashed.color.color], [[6, 3], '#343434']);
});

test('links name nodes by id, the first row of an id; a link to no node is left out', () => {
  const ids = rowsById([{ id: '00000' }, { id: 'a' }, { id: '00000' }, { id: 'b' }]);
  const { edges, unresolved } = mapLinks(
      [{ from: 'a', to: '00000' }, { from: 'a', to: 'zz' }, { from: 'b', to: 'a' },
       { from: 'a', to: 'b' }, { from: 'b', to: 'b' }], ids, {});
  assert.deepEqual(edges.map((e) => [e.id, e.from, e.to, e.physics]),
                   [[0, 1, 0, undefined], [2, 3, 1, undefined], [3, 1, 3, false],
                    [4, 3, 3, false]]);
  assert.deepEqual(unresolved, [1]);
});

test('the page\'s options give the frame, selection and interaction', () => {
  const options = mapOptions(PAGE_OPTIONS);
  assert.deepEqual([options.width, options.height, options.interaction.selectable,
                    options.interaction.dragNodes, options.interaction.zoomView],
                   ['100%', '440px', true, true, true]);
  const other = mapOptions({ width: 600, height: 300, selectable: false });
  assert.deepEqual([other.width, other.height, other.interaction.selectable],
                   ['600px', '300px', false]);
  assert.deepEqual([mapOptions().width, mapOptions().height], ['400px', '400px']);
  assert.deepEqual(frameStyle('#eee'), { backgroundColor: '#eee' });
  assert.deepEqual(frameStyle({ fill: 'white', stroke: 'gray', strokeWidth: 2 }),
                   { backgroundColor: 'white', border: '2px solid gray' });
});
