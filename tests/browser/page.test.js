// The page the program writes, run in Chromium with the built script host:
// its script runs without an error, the tables hold the plan's rows with the
// right Unicode text, the graph draws each class in its shape and colour and
// each relation in its line style (looked at in pixels where that is the honest
// check), a picture that answers 404 draws as the placeholder, selecting a node
// shows its picture and label, and the headings stand centred above the graph.
//
//     node tests/browser/page.test.js --binary build/default/tarnwick \
//         --kit build/default/host --loader-host HOST --script-host HOST

import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';

import * as harness from './harness.js';
import { decodePng } from './pixels.js';
const { PLACEHOLDER: PH, hex, planBytes } = harness;

harness.stopUnlessReady();

// KS X 1001: B0 A1 C1 B7 가족, B3 AA B9 AB 나무, CA AB F0 E9 家族, B1 E8 C3 B6 BC F6
// 김철수, D1 D1 F4 C9 E2 AA 金哲洙, C0 CC BF B5 C8 F1 이영희, D9 A3 名, BC AD BF EF 서울;
// symbols A1 A4 ·, A1 D8 ※, A1 E6 →, A1 DA ★, and A1 AD, which the system reads as
// U+007E ~; the extended area's first pair A1 21 is U+4EEE 仮.
const PLAN = planBytes(
    '#PROJECT\n',
    'h1 ', hex('b0a1 c1b7'), '_', hex('b3aa b9ab'), '_(', hex('caab f0e9'), ')\n',
    'h3 ', hex('a1d8'), '_', hex('a121'), '_U+2606_&#44032;\n',
    '#CLASS\n',
    'person #3366cc box\n',
    'place green database\n',
    'gem #990099 diamond\n',
    'odd #888800 squiggle\n',
    '#RELATION\n',
    'parent_of black line\n',
    'lives_in #aa5500 dash-line\n',
    'ends_in #0000cc arrow-end\n',
    'flows #008800 moving-arrows\n',
    '#NODES\n',
    'kim person ', hex('b1e8 c3b6 bcf6'), '_(', hex('d1d1 f4c9 e2aa'), ')',
    ' http://localhost/people/kim.htm http://localhost/people/kim.png 1\n',
    'lee person ', hex('c0cc bfb5 c8f1'),
    ' http://localhost/people/lee.htm http://localhost/people/lee.png\n',
    'kana person ', hex('a121 d9a3'), '_U+2606&#9733; http://localhost/people/kana.htm\n',
    'sym place ', hex('a1a4 a1d8 a1e6 a1ad a1da'), '\n',
    'seoul place ', hex('bcad bfef'),
    ' http://localhost/places/seoul.htm http://localhost/places/seoul.png 0\n',
    'ruby gem Ruby\n',
    'blob odd Blob\n',
    '#LINKS\n',
    'kim lee parent_of\n',
    'lee kana parent_of\n',
    'kana seoul lives_in\n',
    'sym seoul lives_in\n',
    'ruby kim ends_in\n',
    'blob lee flows\n',
    '#END\n');

// kim.png, the picture of the one node drawn as its picture, answers 404.
const PICTURES = ['http://localhost/people/lee.png', 'http://localhost/places/seoul.png'];
const MISSING = 'http://localhost/people/kim.png';

// Columns: id, group, text, title, style, image, url.
const NODE_ROWS = [
  ['00000', 'dummy', '', '', '', '', ''],
  ['kim', 'person_image', '김철수 (金哲洙)',
   '<a href="http://localhost/people/kim.htm" target="_blank">김철수_(金哲洙)</a>', 'image',
   'http://localhost/people/kim.png', 'http://localhost/people/kim.htm'],
  ['lee', 'person', '이영희',
   '<a href="http://localhost/people/lee.htm" target="_blank">' +
       '<img src="http://localhost/people/lee.png"/></a>', '',
   'http://localhost/people/lee.png', 'http://localhost/people/lee.htm'],
  ['kana', 'person', '仮名 ☆★',
   '<a href="http://localhost/people/kana.htm" target="_blank">仮名_☆★</a>', '', PH,
   'http://localhost/people/kana.htm'],
  ['sym', 'place', '·※→~★', '·※→~★', '', PH, ''],
  ['seoul', 'place', '서울',
   '<a href="http://localhost/places/seoul.htm" target="_blank">' +
       '<img src="http://localhost/places/seoul.png"/></a>', '',
   'http://localhost/places/seoul.png', 'http://localhost/places/seoul.htm'],
  ['ruby', 'gem', 'Ruby', 'Ruby', '', PH, ''],
  ['blob', 'odd', 'Blob', 'Blob', '', PH, ''],
];

// Columns: from, to, color, style, title.
const LINK_ROWS = [
  ['kim', 'lee', 'black', 'line', 'parent of'],
  ['lee', 'kana', 'black', 'line', 'parent of'],
  ['kana', 'seoul', '#aa5500', 'dash-line', 'lives in'],
  ['sym', 'seoul', '#aa5500', 'dash-line', 'lives in'],
  ['ruby', 'kim', '#0000cc', 'arrow-end', 'ends in'],
  ['blob', 'lee', '#008800', 'moving-arrows', 'flows'],
];

let browser;
let program;
let opened;

before(async () => {
  program = harness.runProgram(harness.argument('--binary'), 'family', PLAN);
  browser = await harness.launchBrowser();
  const pictures = (address) => (PICTURES.includes(address)
      ? { body: harness.PICTURE, contentType: 'image/png' }
      : address === MISSING ? { status: 404, body: 'not found', contentType: 'text/plain' }
      : null);
  opened = await harness.openPage(browser, program.page, { pictures });
});

after(async () => {
  if (browser) {
    await browser.close();
  }
  if (program) {
    fs.rmSync(program.dir, { recursive: true, force: true });
  }
});

function table(page, name) {
  return page.evaluate((tableName) => {
    const t = window[tableName];
    const labels = [];
    for (let c = 0; c < t.getNumberOfColumns(); ++c) {
      labels.push(t.getColumnLabel(c));
    }
    const rows = [];
    for (let r = 0; r < t.getNumberOfRows(); ++r) {
      const row = [];
      for (let c = 0; c < t.getNumberOfColumns(); ++c) {
        row.push(t.getValue(r, c));
      }
      rows.push(row);
    }
    return { labels, rows };
  }, name);
}

test('the program writes the page', () => {
  assert.equal(program.status, 0, program.stdout);
  assert.match(program.stdout, /Visualizatin Script family\.htm has been Created\./);
  assert.ok(fs.readFileSync(program.page).subarray(0, 3).equals(Buffer.from('efbbbf', 'hex')));
});

test('the script runs without an error and asks only for what it draws', async () => {
  assert.deepEqual(opened.problems, []);
  assert.deepEqual(opened.served.slice(0, 2), [harness.LOADER_URL, harness.NETWORK_URL]);
  // The pictures load while the layout runs, and may still be on their way
  // at `ready`: wait (a few seconds at most) for the two asked for.
  for (let waited = 0; opened.served.length < 4 && waited < 5000; waited += 50) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  // Only the picture of the node drawn as its picture, which answers 404, then
  // the placeholder in its place; the other rows' pictures wait for a click.
  assert.deepEqual(opened.served.slice(2).sort(), [MISSING, PH].sort());
  assert.deepEqual(opened.missing, [MISSING]);
  // The page draws twice into the same element: one graph remains.
  assert.equal(await opened.page.evaluate(
      () => document.querySelectorAll('#mynetwork .vis-network').length), 1);
});

test('the two scripts give a page google and links, and no other global', async () => {
  const page = await browser.context.newPage();
  const blank = 'http://globals.test/';
  await page.route('**/*', (route) => {
    const address = route.request().url();
    const file = address === blank
        ? { contentType: 'text/html', body: '<!DOCTYPE html><title>globals</title>' }
        : harness.kitFile(address);
    return file ? route.fulfill({ status: 200, ...file }) : route.abort();
  });
  await page.goto(blank);
  const before = await page.evaluate(() => Object.keys(window));
  await page.addScriptTag({ url: harness.LOADER_URL });
  await page.addScriptTag({ url: harness.NETWORK_URL });
  const added = await page.evaluate((known) => Object.keys(window)
      .filter((key) => !known.includes(key)), before);
  await page.close();
  assert.deepEqual(added.sort(), ['google', 'links']);
});

test('nodesTable holds the dummy row, then every node in plan order', async () => {
  const nodes = await table(opened.page, 'nodesTable');
  assert.deepEqual(nodes.labels, ['id', 'group', 'text', 'title', 'style', 'image', 'url']);
  assert.deepEqual(nodes.rows, NODE_ROWS);
});

test('linksTable holds five columns per link', async () => {
  const links = await table(opened.page, 'linksTable');
  assert.deepEqual(links.labels, ['from', 'to', 'color', 'style', 'title']);
  assert.deepEqual(links.rows, LINK_ROWS);
});

test('each node is drawn in its class\'s shape and border colour', async () => {
  const drawn = await opened.page.evaluate(() => network.visNetwork.body.data.nodes.getIds()
      .map((id) => {
        const node = network.visNetwork.body.nodes[id];
        return [node.options.label === undefined ? '' : node.options.label, node.options.shape,
                node.options.color.border, node.options.size,
                node.options.shape === 'image' ? node.options.image : null,
                node.imageObj ? node.imageObj.width > 0 : false];
      }));
  assert.deepEqual(drawn, [
    ['', 'dot', 'white', 1, null, false],
    // Its picture answers 404: the placeholder stands in its place.
    ['김철수 (金哲洙)', 'image', '#3366cc', 30, PH, true],
    ['이영희', 'box', '#3366cc', 25, null, false],
    ['仮名 ☆★', 'box', '#3366cc', 25, null, false],
    ['·※→~★', 'database', 'green', 25, null, false],
    ['서울', 'database', 'green', 25, null, false],
    ['Ruby', 'diamond', '#990099', 15, null, false],
    // A shape name nobody knows draws a rectangle.
    ['Blob', 'box', '#888800', 25, null, false],
  ]);
});

test('each link has its relation\'s colour and line style', async () => {
  const drawn = await opened.page.evaluate(() => network.visNetwork.body.data.edges.getIds()
      .map((id) => {
        const { color, dashes, arrows } = network.visNetwork.body.edges[id].options;
        return [color.color, dashes, arrows.middle.enabled, arrows.to.enabled];
      }));
  assert.deepEqual(drawn, [
    ['black', false, false, false],
    ['black', false, false, false],
    ['#aa5500', [10, 5], false, false],
    ['#aa5500', [10, 5], false, false],
    ['#0000cc', false, false, true],
    // moving-arrows: arrowheads along the link, drawn by the script host itself.
    ['#008800', false, false, false],
  ]);
});

// How much of a link's middle half is inked, and in how many separate runs,
// read from a screenshot of the frame.
async function inkAlong(page, link) {
  const ends = await page.evaluate((id) => {
    const graph = network.visNetwork;
    const { from, to } = graph.body.data.edges.get(id);
    const at = graph.getPositions([from, to]);
    return [graph.canvasToDOM(at[from]), graph.canvasToDOM(at[to])];
  }, link);
  const shot = decodePng(await page.locator('#mynetwork canvas').screenshot());
  const length = Math.hypot(ends[1].x - ends[0].x, ends[1].y - ends[0].y);
  const normal = { x: -(ends[1].y - ends[0].y) / length, y: (ends[1].x - ends[0].x) / length };
  let inked = 0;
  let runs = 0;
  let previous = false;
  const samples = 200;
  for (let i = 0; i <= samples; ++i) {
    const t = 0.25 + 0.5 * (i / samples);
    const x = ends[0].x + (ends[1].x - ends[0].x) * t;
    const y = ends[0].y + (ends[1].y - ends[0].y) * t;
    // The darkest pixel across the line: a thin line zoomed out is faint and
    // may fall between two pixels.
    const ink = [-1, 0, 1].some((k) => {
      const [r, g, b] = shot.at(x + k * normal.x, y + k * normal.y);
      return r + g + b < 720;
    });
    inked += ink ? 1 : 0;
    runs += ink && !previous ? 1 : 0;
    previous = ink;
  }
  return { share: inked / (samples + 1), runs };
}

test('a dashed link is drawn in dashes, a plain one whole', async () => {
  const dashed = await inkAlong(opened.page, 2);
  const plain = await inkAlong(opened.page, 0);
  assert.ok(dashed.runs >= 3 && dashed.share < 0.85, `dashed link: ${JSON.stringify(dashed)}`);
  assert.ok(plain.runs <= 2 && plain.share > 0.9, `plain link: ${JSON.stringify(plain)}`);
});

test('resting the pointer on a node shows its title as HTML', async () => {
  const at = await harness.nodeOnScreen(opened.page, 2);
  await opened.page.mouse.move(at.x, at.y);
  await opened.page.waitForSelector('div.vis-tooltip a img', { state: 'visible' });
  const shown = await opened.page.evaluate(() => {
    const link = document.querySelector('div.vis-tooltip a');
    return [link.getAttribute('href'), link.querySelector('img').getAttribute('src')];
  });
  assert.deepEqual(shown, ['http://localhost/people/lee.htm', 'http://localhost/people/lee.png']);
  await opened.page.mouse.move(0, 0);
});

test('before any selection the info box is empty', async () => {
  // The page selects row 0 itself, but setSelection fires no event.
  const state = await opened.page.evaluate(() => ({
    info: document.getElementById('info').innerHTML,
    selection: network.getSelection(),
  }));
  assert.deepEqual(state, { info: '', selection: [{ row: 0 }] });
});

test('selecting row k shows its picture, link and label', async () => {
  for (let k = 2; k < NODE_ROWS.length; ++k) {
    await opened.page.evaluate((row) => {
      network.setSelection([{ row }]);
      google.visualization.events.trigger(network, 'select', {});
    }, k);
    const [, , label, , , image, refurl] = NODE_ROWS[k];
    assert.deepEqual(await harness.shownInfo(opened.page),
                     { href: refurl, src: image, loaded: true, label, paragraphs: 1 },
                     `row ${k}`);
  }
  assert.deepEqual(opened.problems, []);
});

test('a click on a drawn node selects it and fires one select', async () => {
  await opened.page.evaluate(() => {
    window.changes = 0;
    new MutationObserver((records) => { window.changes += records.length; })
        .observe(document.getElementById('info'), { childList: true });
  });
  const at = await harness.nodeOnScreen(opened.page, 5);
  await opened.page.mouse.click(at.x, at.y);
  assert.deepEqual(await opened.page.evaluate(() => network.getSelection()), [{ row: 5 }]);
  assert.deepEqual(await harness.shownInfo(opened.page), {
    href: 'http://localhost/places/seoul.htm', src: 'http://localhost/places/seoul.png',
    loaded: true, label: '서울', paragraphs: 1,
  });
  // onselect empties #info and fills it: two changes for one select event.
  assert.equal(await opened.page.evaluate(() => window.changes), 2);
  assert.deepEqual(opened.problems, []);
});

test('a click on empty space keeps the selection and raises no error', async () => {
  const corner = await opened.page.evaluate(() => {
    const frame = document.querySelector('#mynetwork canvas').getBoundingClientRect();
    return { x: frame.left + 2, y: frame.top + 2 };
  });
  await opened.page.mouse.click(corner.x, corner.y);
  await opened.page.waitForTimeout(100);
  assert.deepEqual(await opened.page.evaluate(() => network.getSelection()), [{ row: 5 }]);
  assert.deepEqual(opened.problems, []);
});

test('the headings stand centred above the graph', async () => {
  const headings = await opened.page.evaluate(() => {
    const graph = document.getElementById('mynetwork').getBoundingClientRect();
    return [...document.body.querySelectorAll(':scope > h1, :scope > h3')].map((h) => {
      const range = document.createRange();
      range.selectNodeContents(h);
      const text = range.getBoundingClientRect();
      return {
        tag: h.tagName,
        text: h.textContent,
        align: getComputedStyle(h).textAlign,
        above: h.getBoundingClientRect().bottom <= graph.top,
        offCentre: Math.abs((text.left + text.right) / 2 - (graph.left + graph.right) / 2),
      };
    });
  });
  assert.deepEqual(headings.map(({ tag, text, align, above }) => ({ tag, text, align, above })), [
    { tag: 'H1', text: '가족 나무 (家族)\n', align: 'center', above: true },
    { tag: 'H3', text: '※ 仮 ☆ 가\n', align: 'center', above: true },
  ]);
  for (const heading of headings) {
    assert.ok(heading.offCentre < 2, `${heading.tag} is ${heading.offCentre}px off centre`);
  }
});

test('a node can be dragged, and the view zoomed and panned', async () => {
  const page = opened.page;
  const before = await page.evaluate(() => ({
    node: network.visNetwork.getPositions([6])[6],
    scale: network.visNetwork.getScale(),
    view: network.visNetwork.getViewPosition(),
  }));
  const at = await harness.nodeOnScreen(page, 6);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await page.mouse.move(at.x + 30, at.y + 10, { steps: 5 });
  await page.mouse.move(at.x + 60, at.y + 20, { steps: 5 });
  await page.mouse.up();
  const dragged = await page.evaluate(() => network.visNetwork.getPositions([6])[6]);
  const moved = (dragged.x - before.node.x) * before.scale;
  assert.ok(Math.abs(moved - 60) < 15, `the node moved ${moved}px, not 60`);

  const corner = await page.evaluate(() => {
    const frame = document.querySelector('#mynetwork canvas').getBoundingClientRect();
    return { x: frame.left + 5, y: frame.bottom - 5 };
  });
  await page.mouse.move(corner.x, corner.y);
  await page.mouse.down();
  await page.mouse.move(corner.x + 40, corner.y - 20, { steps: 5 });
  await page.mouse.up();
  await page.mouse.wheel(0, -300);
  await page.waitForTimeout(100);
  const after = await page.evaluate(() => ({
    scale: network.visNetwork.getScale(),
    view: network.visNetwork.getViewPosition(),
  }));
  assert.ok(after.scale > before.scale, `zoom: ${before.scale} -> ${after.scale}`);
  assert.notDeepEqual(after.view, before.view);
  assert.deepEqual(opened.problems, []);
});
