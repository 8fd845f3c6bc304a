// The SVG writer: a well-formed standalone file with every shape, label and
// link style, and text that cannot break out of its element.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { escapeXml, writeSvg } from '../../host/ui/svg.js';
import { cylinderMargin } from '../../host/network/cylinder.js';

// Elements open and close in order, attributes are quoted, and only the five
// entities of XML (and character references) are used.
function assertWellFormed(xml) {
  const body = xml.replace(/^<\?xml [^?]*\?>\n/, '');
  const open = [];
  const tag = /<(\/?)([A-Za-z][\w:.-]*)((?:\s+[\w:.-]+="[^"<]*")*)\s*(\/?)>|<|&(?!(?:amp|lt|gt|quot|apos|#\d+|#x[0-9a-f]+);)/gi;
  let match;
  while ((match = tag.exec(body)) !== null) {
    assert.ok(match[2], `stray markup at ${match.index}: ${body.slice(match.index, match.index + 40)}`);
    if (match[1]) {
      assert.equal(open.pop(), match[2], `closing ${match[2]} at ${match.index}`);
    } else if (!match[4]) {
      open.push(match[2]);
    }
  }
  assert.deepEqual(open, []);
}

const FONT = { size: 15, face: '함초롬바탕', color: 'black' };
const node = (shape, x, y, extra = {}) => ({
  x, y, shape, width: 60, height: 30, border: 'darkorange', background: 'white',
  label: `${shape} <&>`, font: FONT, ...extra,
});
const SHAPES = ['box', 'ellipse', 'circle', 'database', 'text', 'dot', 'star', 'triangle',
                'triangleDown', 'square', 'diamond', 'hexagon', 'image', 'unknown'];

test('every shape and link style gives a well-formed standalone picture', () => {
  const nodes = SHAPES.map((shape, i) => node(shape, (i % 5) * 100, Math.floor(i / 5) * 100,
                                              { image: 'http://host/a.png?x=1&y="2"' }));
  const links = ['none', 'end', 'middle', 'moving'].map((arrow, i) => ({
    from: nodes[i], to: nodes[i + 5], color: 'crimson', width: 1,
    dashes: i === 1 ? [10, 5] : false, arrow,
  }));
  links.push({ from: nodes[2], to: nodes[2], color: 'black', width: 1, dashes: false, arrow: 'none' });
  const svg = writeSvg(nodes, links, { title: 'food <graph>', background: 'white' });
  assertWellFormed(svg);
  assert.match(svg, /^<\?xml version="1.0" encoding="UTF-8"\?>\n<svg xmlns="http:\/\/www.w3.org\/2000\/svg"/);
  // The picture holds every node and the labels under them.
  const [left, top, width, height] = /viewBox="([^"]*)"/.exec(svg)[1].split(' ').map(Number);
  for (const { x, y } of nodes) {
    assert.ok(x - 30 >= left && x + 30 <= left + width && y - 15 >= top && y + 15 <= top + height);
  }
  assert.ok(top + height >= 215 && top + height < 260, `${top + height}`);
  assert.match(svg, /<title>food &lt;graph&gt;<\/title>/);
  assert.match(svg, /font-family="함초롬바탕"/);
  assert.equal((svg.match(/>box &lt;&amp;&gt;</g) || []).length, 1);
  assert.match(svg, /href="http:\/\/host\/a.png\?x=1&amp;y=&quot;2&quot;"/);
  assert.match(svg, /stroke-dasharray="10 5"/);
  // One arrowhead at the end, one half way, three along: five in all.
  assert.equal((svg.match(/<polygon[^>]*fill="crimson"/g) || []).length, 5);
  for (const tagName of ['rect', 'ellipse', 'circle', 'path', 'polygon', 'image', 'line']) {
    assert.match(svg, new RegExp(`<${tagName} `), tagName);
  }
});

test('an arrow at the end touches the target outline, not its centre', () => {
  const from = node('box', 0, 0);
  const to = node('box', 200, 0);
  const svg = writeSvg([from, to], [{ from, to, color: 'black', width: 1, dashes: false, arrow: 'end' }]);
  // The box is 60 wide: its left side is at 170.
  assert.match(svg, /<polygon points="170,0 /);
});

test('labels: lines, inside or under the shape, the cylinder body; none when empty', () => {
  const svg = writeSvg([node('dot', 0, 0, { label: 'one\ntwo', width: 10, height: 10 }),
                        node('database', 100, 0, { height: 60 }), node('box', 200, 0, { label: '' })],
                       []);
  assert.match(svg, /<tspan x="0" y="16">one<\/tspan><tspan x="0" y="34">two<\/tspan>/);
  // A cylinder 60 tall: its label's middle 5 below the centre, under the rim.
  assert.match(svg, /<tspan x="100" y="5">database/);
  assert.equal((svg.match(/<text/g) || []).length, 2);
  // The margin that puts vis-network's label there: a label 40 wide and 17 high.
  assert.deepEqual(cylinderMargin(40, 17), { top: 21, bottom: 5, left: 5, right: 5 });
});

test('text that XML cannot hold is dropped, markup is escaped', () => {
  assert.equal(escapeXml('a\u0000b\u0008c\ud800d\ufffe<"\'&>\u{1f600}'),
               'abcd&lt;&quot;&apos;&amp;&gt;\u{1f600}');
  const svg = writeSvg([node('box', 0, 0, { label: ']]></text><script>alert(1)</script>' })], []);
  assertWellFormed(svg);
  assert.doesNotMatch(svg, /<script/);
});

test('an empty graph and a given view', () => {
  assertWellFormed(writeSvg([], []));
  const svg = writeSvg([node('box', 0, 0)], [], { view: { left: -100, top: -50, width: 200, height: 100 },
                                                  width: 400, height: 200 });
  assert.match(svg, /width="400" height="200" viewBox="-100 -50 200 100"/);
});
