// The layout in the browser: the graph is laid out in a worker made from the
// kit's own code (or, where no worker can be made, on the page's thread) and
// drawn once; after `ready` nothing moves unless the reader drags; a tree
// hangs from its root; a thousand nodes do not overlap; drag, zoom, pan and
// select work on the still drawing; the layout control is found by its name,
// in English and in Korean, and lays the graph out again from the keyboard.
//
//     node tests/browser/layout.test.js --binary build/default/tarnwick \
//         --kit build/default/host --loader-host HOST --script-host HOST

import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';

import * as harness from './harness.js';
import { drawnBoxes, overlappingBoxes } from '../../bench/quality.js';

harness.stopUnlessReady();

// Fixed numbers in [0, 1), so each plan is the same on every run.
function numbers(seed) {
  let s = seed;
  return () => {
    s = (s * 1103515245 + 12345) % 2147483648;
    return s / 2147483648;
  };
}

const Classes = [['c0', '#1f77b4', 'box'], ['c1', '#d62728', 'ellipse'], ['c2', '#2ca02c', 'dot'],
                 ['c3', '#9467bd', 'database'], ['c4', '#8c564b', 'circle'],
                 ['c5', '#e377c2', 'star']];

// A plan of `count` nodes with Hangul labels of 2 to 4 syllables (KS X 1001
// rows B0 to C8) and the given links, [from, to] by node number.
function plan(count, links, seed) {
  const random = numbers(seed);
  const parts = ['#PROJECT\n', 'h1 Layout\n', '#CLASS\n'];
  Classes.forEach(([name, colour, shape]) => parts.push(`${name} ${colour} ${shape}\n`));
  parts.push('#RELATION\n', 'r0 black arrow-end\n', '#NODES\n');
  for (let n = 0; n < count; ++n) {
    const syllables = [];
    for (let s = 0, length = 2 + Math.floor(random() * 3); s < length; ++s) {
      syllables.push(0xb0 + Math.floor(random() * 0x19), 0xa1 + Math.floor(random() * 0x5e));
    }
    parts.push(`n${n} ${Classes[n % Classes.length][0]} `, Buffer.from(syllables),
               ` http://localhost/n${n}.htm\n`);
  }
  parts.push('#LINKS\n');
  for (const [from, to] of links) {
    parts.push(`n${from} n${to} r0\n`);
  }
  parts.push('#END\n');
  return harness.planBytes(...parts);
}

// A taxonomy: each node, breadth first, has 2 to 6 children.
function treeLinks(count, seed) {
  const random = numbers(seed);
  const links = [];
  for (let parent = 0, child = 1; child < count; ++parent) {
    for (let k = 2 + Math.floor(random() * 5); k > 0 && child < count; --k) {
      links.push([parent, child++]);
    }
  }
  return links;
}

// Each node linked to an earlier one chosen by its number of links, then links
// between such nodes: a few hubs and some cycles.
function hubLinks(count, linkCount, seed) {
  const random = numbers(seed);
  const links = [[1, 0]];
  const end = () => links[Math.floor(random() * links.length)][Math.floor(random() * 2)];
  for (let n = 2; n < count; ++n) {
    links.push([n, end()]);
  }
  while (links.length < linkCount) {
    links.push([end(), end()]);
  }
  return links;
}

const pages = {};
let browser;
before(async () => {
  for (const [name, bytes] of [['tree', plan(1000, treeLinks(1000, 3), 5)],
                               ['hubs', plan(1000, hubLinks(900, 1000, 7), 11)],
                               ['small', plan(40, hubLinks(40, 48, 13), 17)],
                               ['slices', plan(40, hubLinks(40, 48, 13), 17)]]) {
    const run = harness.runProgram(harness.argument('--binary'), name, bytes);
    assert.equal(run.status, 0, run.stdout);
    pages[name] = run;
  }
  browser = await harness.launchBrowser();
});

after(async () => {
  await browser.close();
  for (const run of Object.values(pages)) {
    fs.rmSync(run.dir, { recursive: true, force: true });
  }
});

// Node positions by row; the page's row 0 is the dummy node, plan node n is row n + 1.
const positions = (page) => page.evaluate(() => network.visNetwork.getPositions());

async function opened(name, { workers = [], context = browser.context } = {}) {
  const listen = (page) => page.on('worker', (worker) => workers.push(worker.url()));
  context.on('page', listen);
  const { page, problems } = await harness.openPage({ context }, pages[name].page);
  context.off('page', listen);
  return { page, problems };
}

test('a tree is laid out in a worker, drawn still, each parent above or inside its children',
     async () => {
  // Whether the frame showed a progress bar while the layout ran.
  await browser.context.addInitScript(() => {
    new MutationObserver((changes) => {
      for (const change of changes) {
        for (const added of change.addedNodes) {
          if (added.getAttribute && added.getAttribute('role') === 'progressbar') {
            window.progressShown = added.getAttribute('aria-label');
          }
        }
      }
    }).observe(document, { childList: true, subtree: true });
  });
  const workers = [];
  const { page, problems } = await opened('tree', { workers });
  assert.ok(workers.length === 1 && workers[0].startsWith('blob:'), JSON.stringify(workers));
  assert.equal(await page.evaluate(() => window.progressShown), 'Laying out the graph');
  assert.equal(await page.getByRole('progressbar').count(), 0);
  const first = await positions(page);
  await page.waitForTimeout(1000);
  assert.deepEqual(await positions(page), first, 'the graph moved after ready');
  const links = treeLinks(1000, 3).map(([from, to]) => [first[from + 1], first[to + 1]]);
  const root = first[1];
  const distance = (p) => Math.hypot(p.x - root.x, p.y - root.y);
  const rows = links.every(([parent, child]) => parent.y < child.y);
  const rings = links.every(([parent, child]) => distance(parent) < distance(child));
  assert.ok(rows || rings, 'a parent lies below its child, or further out');
  assert.equal(overlappingBoxes(await page.evaluate(drawnBoxes)), 0);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a thousand nodes with hubs and cycles: no two nodes overlap, shapes and labels alike',
     async () => {
  const { page, problems } = await opened('hubs');
  const boxes = await page.evaluate(drawnBoxes);
  assert.equal(boxes.length, 1001);
  assert.equal(overlappingBoxes(boxes), 0);
  assert.deepEqual(problems, []);
  await page.close();
});

test('where no worker can be made, the layout runs on the page and the graph still draws',
     async () => {
  await browser.context.addInitScript(() => {
    if (location.protocol === 'file:' && /slices\.htm$/.test(location.pathname)) {
      delete window.Worker;
    }
  });
  const workers = [];
  const { page, problems } = await opened('slices', { workers });
  assert.deepEqual(workers, []);
  assert.equal(overlappingBoxes(await page.evaluate(drawnBoxes)), 0);
  assert.deepEqual(problems, []);
  await page.close();
  // A page whose security policy refuses workers.
  const refused = `${pages.small.dir}/refused.htm`;
  fs.writeFileSync(refused, fs.readFileSync(pages.small.page, 'utf8').replace(
      '<head>', '<head><meta http-equiv="Content-Security-Policy" content="worker-src \'none\'">'));
  const refusedWorkers = [];
  const listen = (opened) => opened.on('worker', (worker) => refusedWorkers.push(worker.url()));
  browser.context.on('page', listen);
  const again = await harness.openPage(browser, refused);
  browser.context.off('page', listen);
  assert.deepEqual(refusedWorkers, []);
  assert.ok(again.problems.some((problem) => /Content Security Policy/.test(problem)),
            'the policy did not refuse the worker');
  assert.equal(await again.page.evaluate(() => network.nodes.length), 41);
  assert.deepEqual(again.problems.filter((problem) => !/Content Security Policy/.test(problem)), []);
  await again.page.close();
});

test('a page that carries the kit written into it makes its worker as well', async () => {
  const kit = harness.kitDir();
  const html = fs.readFileSync(pages.small.page, 'utf8').replace(
      /<script type="text\/javascript" src="http:\/\/[^"]+\/(jsapi|Graph\/network\/network\.js)"><\/script>/g,
      (_, file) => `<script type="text/javascript">${fs.readFileSync(`${kit}/${file}`, 'utf8')}</script>`);
  assert.ok(!html.includes('src="http'), 'the scripts were not written into the page');
  const inline = `${pages.small.dir}/inline.htm`;
  fs.writeFileSync(inline, html);
  const workers = [];
  const listen = (page) => page.on('worker', (worker) => workers.push(worker.url()));
  browser.context.on('page', listen);
  const { page, problems } = await harness.openPage(browser, inline);
  browser.context.off('page', listen);
  assert.ok(workers.length === 1 && workers[0].startsWith('blob:'), JSON.stringify(workers));
  assert.equal(await page.evaluate(() => network.nodes.length), 41);
  assert.deepEqual(problems, []);
  await page.close();
});

test('drag, zoom, pan and select work on the still drawing', async () => {
  const { page, problems } = await opened('small');
  const before = await positions(page);
  // Drag node n5 (row 6) by 60 pixels to the right: it stays there, the others stay put.
  const at = await harness.nodeOnScreen(page, 6);
  await page.mouse.move(at.x, at.y);
  await page.mouse.down();
  await page.mouse.move(at.x + 30, at.y, { steps: 3 });
  await page.mouse.move(at.x + 60, at.y, { steps: 3 });
  await page.mouse.up();
  await page.waitForTimeout(500);
  const after = await positions(page);
  assert.ok(after[6].x - before[6].x > 20, `${before[6].x} -> ${after[6].x}`);
  for (const row of Object.keys(before).filter((r) => r !== '6')) {
    assert.deepEqual(after[row], before[row], `row ${row} moved`);
  }
  // A click on n9 (row 10) selects it: the page shows its label.
  const target = await harness.nodeOnScreen(page, 10);
  await page.mouse.click(target.x, target.y);
  await page.waitForFunction(() => network.getSelection()[0].row === 10);
  const label = await page.evaluate(() => nodesTable.getValue(10, 2));
  assert.equal((await harness.shownInfo(page)).label, label);
  // Zoom with the wheel, then pan by dragging empty space.
  const view = () => page.evaluate(() => ({ scale: network.visNetwork.getScale(),
                                            ...network.visNetwork.getViewPosition() }));
  const start = await view();
  const frame = await page.evaluate(() => {
    const box = document.querySelector('#mynetwork canvas').getBoundingClientRect();
    return { x: box.left + 20, y: box.bottom - 20 };
  });
  await page.mouse.move(frame.x, frame.y);
  await page.mouse.wheel(0, -300);
  await page.waitForFunction((scale) => network.visNetwork.getScale() > scale, start.scale);
  const zoomed = await view();
  await page.mouse.down();
  await page.mouse.move(frame.x + 80, frame.y - 40, { steps: 4 });
  await page.mouse.up();
  const panned = await view();
  assert.ok(Math.abs(panned.x - zoomed.x) > 1 && Math.abs(panned.y - zoomed.y) > 1,
            JSON.stringify([zoomed, panned]));
  assert.deepEqual(await positions(page), { ...after }, 'zoom or pan moved a node');
  assert.deepEqual(problems, []);
  await page.close();
});

test('the layout control, by its name, lays the graph out again from the keyboard', async () => {
  const { page, problems } = await opened('small');
  const first = await positions(page);
  const choice = page.getByRole('combobox', { name: 'Layout' });
  await choice.focus();
  await page.evaluate(() => {
    window.laidOut = 0;
    google.visualization.events.addListener(network, 'stabilized', () => ++window.laidOut);
  });
  await choice.selectOption('tree');
  await page.waitForFunction(() => window.laidOut === 1);
  const tree = await positions(page);
  assert.notDeepEqual(tree, first);
  assert.equal(overlappingBoxes(await page.evaluate(drawnBoxes)), 0);
  // The button lays it out again as chosen: the same tree.
  await page.getByRole('button', { name: 'Lay out again' }).focus();
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.laidOut === 2);
  assert.deepEqual(await positions(page), tree);
  assert.deepEqual(problems, []);
  await page.close();
});

test('for a Korean browser the control speaks Korean', async () => {
  const korean = await harness.launchBrowser(undefined, { locale: 'ko-KR' });
  try {
    const { page, problems } = await opened('small', { context: korean.context });
    await page.getByRole('combobox', { name: '배치' }).selectOption('force');
    await page.getByRole('button', { name: '다시 배치' }).click();
    assert.deepEqual(await page.getByRole('combobox', { name: '배치' })
                         .locator('option').allTextContents(), ['자동', '나무 구조', '힘 기반']);
    assert.deepEqual(problems, []);
  } finally {
    await korean.close();
  }
});
