// The bundled example plans pass validation, and their pages draw with the
// built script host, opened from disk and from the kit's own server: every
// node and link of the plan, each node in its class's shape and border colour,
// picture nodes as their pictures, links in their relation's colour and style,
// titles on hover, the node's picture, address and label under the graph on a
// click, and no error on a click on empty space.
//
//     node tests/browser/examples.test.js --binary build/default/tarnwick \
//         --kit build/default/host --loader-host HOST --script-host HOST

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import * as harness from './harness.js';
import { countInked, decodePng } from './pixels.js';

harness.stopUnlessReady();

const EXAMPLES = fileURLToPath(new URL('../../examples', import.meta.url));

const CREATED = (name) => [
  '',
  'Tarnwick 1.2 (2017/03/08)',
  'Turns ontology plans into interactive network-graph web pages.',
  `List file: ${name}.lst`,
  `HTML File: ${name}.txt`,
  '',
  'Source Range : 2 Byte Characters',
  'Target Format: KSX -> UTF8',
  `Visualizatin Script ${name}.htm has been Created.`,
  '',
].join('\n');

// What vis-network is asked to draw for a class's shape name.
const Shapes = { box: 'box', ellipse: 'ellipse', database: 'database', circle: 'circle' };
// A relation's line style: [dashed, dotted, arrow half way].
const LineStyles = {
  line: [false, false, false], 'dash-line': [true, false, false],
  'dot-line': [false, true, false], arrow: [false, false, true],
};

// Written from the plans by hand: classes, relations, the nodes as id, label,
// class, picture (for nodes drawn as their picture), address, and the links.
const CASES = {
  family: {
    classes: { person: ['blue', 'box'], ancestor: ['darkred', 'ellipse'],
               place: ['green', 'database'] },
    relations: { parent_of: ['black', 'line'], married_to: ['red', 'dash-line'],
                 born_in: ['gray', 'dot-line'] },
    nodes: [['p1', '김철수 (金哲洙)', 'ancestor', 'family/p1.png', 'family/p1.htm'],
            ['p2', '이영희 (李英姬)', 'ancestor', 'family/p2.png', 'family/p2.htm'],
            ['p3', '김민준', 'person', null, 'family/p3.htm'],
            ['p4', '박서연', 'person', null, 'family/p4.htm'],
            ['p5', '김하늘 ☆', 'person', null, ''],
            ['seoul', '서울', 'place', null, '']],
    links: [['p1', 'p2', 'married_to'], ['p3', 'p4', 'married_to'], ['p1', 'p3', 'parent_of'],
            ['p2', 'p3', 'parent_of'], ['p3', 'p5', 'parent_of'], ['p4', 'p5', 'parent_of'],
            ['p5', 'seoul', 'born_in']],
  },
  food: {
    classes: { dish: ['darkorange', 'box'], ingredient: ['forestgreen', 'ellipse'],
               sauce: ['saddlebrown', 'database'], region: ['steelblue', 'circle'] },
    relations: { made_with: ['black', 'arrow'], seasoned_with: ['crimson', 'dash-line'],
                 variant_of: ['purple', 'line'], comes_from: ['steelblue', 'dot-line'] },
    nodes: [['kimchi', '배추김치 (沈菜)', 'dish', 'food/kimchi.png', 'food/kimchi.htm'],
            ['bibimbap', '비빔밥', 'dish', 'food/bibimbap.png', 'food/bibimbap.htm'],
            ['jeonju_bibimbap', '전주비빔밥', 'dish', null, 'food/jeonju_bibimbap.htm'],
            ['bulgogi', '불고기', 'dish', null, 'food/bulgogi.htm'],
            ['doenjang_jjigae', '된장찌개', 'dish', null, ''],
            ['cabbage', '배추', 'ingredient', null, ''], ['rice', '쌀 (米)', 'ingredient', null, ''],
            ['beef', '소고기', 'ingredient', null, ''],
            ['soybean', '콩 (大豆)', 'ingredient', null, ''],
            ['gochugaru', '고춧가루', 'sauce', null, ''], ['gochujang', '고추장', 'sauce', null, ''],
            ['doenjang', '된장 (醬)', 'sauce', null, ''], ['ganjang', '간장', 'sauce', null, ''],
            ['jeonju', '전주 (全州)', 'region', null, ''],
            ['sunchang', '순창 (淳昌)', 'region', null, '']],
    links: [['kimchi', 'cabbage', 'made_with'], ['kimchi', 'gochugaru', 'seasoned_with'],
            ['bibimbap', 'rice', 'made_with'], ['bibimbap', 'gochujang', 'seasoned_with'],
            ['jeonju_bibimbap', 'bibimbap', 'variant_of'],
            ['jeonju_bibimbap', 'jeonju', 'comes_from'], ['bulgogi', 'beef', 'made_with'],
            ['bulgogi', 'ganjang', 'seasoned_with'],
            ['doenjang_jjigae', 'doenjang', 'seasoned_with'],
            ['gochujang', 'gochugaru', 'made_with'], ['gochujang', 'sunchang', 'comes_from'],
            ['doenjang', 'soybean', 'made_with'], ['ganjang', 'soybean', 'made_with']],
  },
};

// The example plans name the kit's server as a default build runs it.
const EXAMPLE_HOST = 'http://localhost:8637/examples/';

let browser;
let server;
let siteCopy;
const programs = [];

before(async () => {
  browser = await harness.launchBrowser();
  server = await harness.startServer();
  // A copy of the kit, as a site would hold it, serving the food page itself.
  siteCopy = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnwick-site-'));
  fs.cpSync(harness.kitDir(), siteCopy, { recursive: true });
});

after(async () => {
  if (server) {
    await server.stop();
  }
  if (browser) {
    await browser.close();
  }
  for (const dir of [siteCopy, ...programs.map((p) => p.dir)]) {
    if (dir) {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  }
});

test('every plan in examples/ has its case here', () => {
  const plans = fs.readdirSync(EXAMPLES).filter((f) => f.endsWith('.lst')).sort();
  assert.deepEqual(plans, Object.keys(CASES).map((name) => `${name}.lst`).sort());
});

// Once every picture of the examples (all of which exist) has taken the
// placeholder's place: pictures load on their own time.
async function drawnGraph(page) {
  await page.waitForFunction(() => Object.values(network.visNetwork.body.nodes).every(
      (node) => node.options.shape !== 'image' || !/noimage\.png$/.test(node.options.image)));
  return page.evaluate(() => {
    const graph = network.visNetwork;
    const nodes = graph.body.data.nodes.get().map((n) => {
      const drawn = graph.body.nodes[n.id];
      return {
        label: n.label === undefined ? '' : n.label, shape: drawn.options.shape,
        border: drawn.options.color.border, size: drawn.options.size,
        image: drawn.options.shape === 'image' ? drawn.options.image : null,
        pictureWidth: drawn.imageObj ? drawn.imageObj.width : 0,
      };
    });
    const edges = graph.body.data.edges.get().map((e) => {
      const drawn = graph.body.edges[e.id].options;
      return { from: e.from, to: e.to, color: drawn.color.color, dashes: drawn.dashes,
               middle: drawn.arrows.middle.enabled, end: drawn.arrows.to.enabled };
    });
    return {
      nodes, edges,
      canvases: document.querySelectorAll('#mynetwork canvas').length,
      selection: network.getSelection(),
    };
  });
}

const OPENED = {
  family: 'from disk, its scripts from the kit\'s serve.py',
  food: 'from the kit\'s serve.py, page and scripts alike',
};

for (const [name, expected] of Object.entries(CASES)) {
  test(`examples/${name}.lst draws its graph, opened ${OPENED[name]}`, async () => {
    const program = harness.runProgram(harness.argument('--binary'), name,
                                       fs.readFileSync(path.join(EXAMPLES, `${name}.lst`)));
    programs.push(program);
    assert.equal(program.status, 0, program.stdout);
    assert.equal(program.stdout, CREATED(name));

    let where = program.page;
    if (name === 'food') {
      fs.copyFileSync(program.page, path.join(siteCopy, `${name}.htm`));
      const site = await harness.startServer(siteCopy);
      programs.push({ dir: null, stop: site.stop });
      where = `${site.origin}/${name}.htm`;
      server.site = site;
    }
    const { page, problems, missing } = await harness.openPage(
        browser, where, { server, pictures: harness.fromKit });
    const drawn = await drawnGraph(page);

    // The dummy row, then the plan's nodes; one canvas, though the page draws twice.
    assert.equal(drawn.canvases, 1);
    assert.equal(drawn.nodes.length, expected.nodes.length + 1);
    assert.equal(drawn.edges.length, expected.links.length);
    assert.deepEqual(drawn.nodes[0], { label: '', shape: 'dot', border: 'white', size: 1,
                                       image: null, pictureWidth: 0 });
    expected.nodes.forEach(([id, label, className, picture], i) => {
      const [border, shape] = expected.classes[className];
      const node = drawn.nodes[i + 1];
      const want = picture === null
          ? { label, shape: Shapes[shape], border }
          : { label, shape: 'image', border, size: 30, image: EXAMPLE_HOST + picture };
      const got = Object.fromEntries(Object.keys(want).map((key) => [key, node[key]]));
      assert.deepEqual(got, want, `node ${id}`);
      if (picture !== null) {
        assert.ok(node.pictureWidth > 0, `node ${id}: its picture is not drawn`);
      }
    });
    const rowOf = (id) => 1 + expected.nodes.findIndex((node) => node[0] === id);
    expected.links.forEach(([from, to, relation], i) => {
      const [color, style] = expected.relations[relation];
      const [dashed, dotted, middle] = LineStyles[style];
      const edge = drawn.edges[i];
      assert.deepEqual(
          { from: edge.from, to: edge.to, color: edge.color, dashed: Array.isArray(edge.dashes),
            dotted: Array.isArray(edge.dashes) && edge.dashes[0] < 4, middle: edge.middle,
            end: edge.end },
          { from: rowOf(from), to: rowOf(to), color, dashed: dashed || dotted, dotted, middle,
            end: false },
          `link ${from} ${to}`);
    });
    const inked = countInked(decodePng(await page.locator('#mynetwork canvas').screenshot()));
    assert.ok(inked > 2000, `the frame is all but blank (${inked} pixels inked)`);

    // Resting on a picture node shows its title as HTML: the picture's label, linked.
    const first = await harness.nodeOnScreen(page, 1);
    await page.mouse.move(first.x, first.y);
    await page.waitForSelector('div.vis-tooltip a', { state: 'visible' });
    const tooltip = await page.evaluate(() => {
      const link = document.querySelector('div.vis-tooltip a');
      return { href: link.getAttribute('href'), text: link.textContent };
    });
    assert.deepEqual(tooltip, { href: EXAMPLE_HOST + expected.nodes[0][4],
                                text: expected.nodes[0][1].replace(/ /g, '_') });

    // A click on each node shows its picture (the placeholder for nodes without
    // one), linked to its address, with its label.
    for (const [row, [id, label, , , address]] of expected.nodes.entries()) {
      const at = await harness.nodeOnScreen(page, row + 1);
      await page.mouse.click(at.x, at.y);
      assert.deepEqual(await page.evaluate(() => network.getSelection()), [{ row: row + 1 }],
                       `node ${id}`);
      const shown = await harness.shownInfo(page);
      assert.equal(shown.label, label, `node ${id}`);
      assert.equal(shown.href, address === '' ? '' : EXAMPLE_HOST + address, `node ${id}`);
      assert.ok(shown.loaded, `node ${id}: the picture under the graph did not load`);
    }

    // A click on empty space: no error, and the last node stays selected and shown.
    const before = await page.evaluate(() => document.getElementById('info').innerHTML);
    const corner = await page.evaluate(() => {
      const frame = document.querySelector('#mynetwork canvas').getBoundingClientRect();
      return { x: frame.left + 3, y: frame.top + 3 };
    });
    await page.mouse.click(corner.x, corner.y);
    await page.waitForTimeout(100);
    assert.deepEqual(await page.evaluate(() => network.getSelection()),
                     [{ row: expected.nodes.length }]);
    assert.equal(await page.evaluate(() => document.getElementById('info').innerHTML), before);

    assert.deepEqual(problems, []);
    assert.deepEqual(missing, []);
    await page.close();
    if (server.site) {
      await server.site.stop();
      server.site = null;
    }
  });
}
