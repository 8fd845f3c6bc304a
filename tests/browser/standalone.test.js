// Pages that carry their script host (tarnwick --standalone), opened from disk
// with every network request refused: the example plans and a full-capacity
// plan draw with no error and never ask for one of the kit's files, and a
// click on a node shows it under the graph, with the placeholder picture for a
// node that names none. A title's markup is sanitized before it shows, in these
// pages and in the served ones alike: its event handlers never run.
//
//     node tests/browser/standalone.test.js --binary build/default/tarnwick \
//         --kit build/default/host --make-input build/default/tests/tarnwick_make_input \
//         --loader-host HOST --script-host HOST

import assert from 'node:assert/strict';
import childProcess from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import * as harness from './harness.js';
import { countInked, decodePng } from './pixels.js';

const { planBytes } = harness;

harness.stopUnlessReady();

const EXAMPLES = fileURLToPath(new URL('../../examples', import.meta.url));
const DATA_PICTURE = 'data:image/png;base64,';
const KitFiles = ['/jsapi', '/Graph/network/network.js', '/VR/style/noimage.png'];

function isKitFile(address) {
  const { host, pathname } = new URL(address);
  return (host === harness.hosts.loader || host === harness.hosts.script) &&
      KitFiles.includes(pathname);
}

// The benchmarks' plan at every table's capacity: 1,000 nodes, 1,000 links.
function fullCapacityPlan() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnwick-plan1000-'));
  try {
    const made = childProcess.spawnSync(path.resolve(harness.argument('--make-input')),
                                        ['plan', 'plan1000.lst'], { cwd: dir });
    assert.equal(made.status, 0, String(made.stderr));
    return fs.readFileSync(path.join(dir, 'plan1000.lst'));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

let browser;
const programs = [];

function standalonePage(name, plan) {
  const program = harness.runProgram(harness.argument('--binary'), name, plan, ['--standalone']);
  programs.push(program);
  assert.equal(program.status, 0, program.stdout);
  assert.ok(program.stdout.endsWith(`Visualizatin Script ${name}.htm has been Created.\n`),
            program.stdout);
  return program.page;
}

before(async () => {
  browser = await harness.launchBrowser();
});

after(async () => {
  if (browser) {
    await browser.close();
  }
  for (const program of programs) {
    fs.rmSync(program.dir, { recursive: true, force: true });
  }
});

const PLANS = [
  ['family', () => fs.readFileSync(path.join(EXAMPLES, 'family.lst'))],
  ['food', () => fs.readFileSync(path.join(EXAMPLES, 'food.lst'))],
  ['plan1000', fullCapacityPlan],
];

for (const [name, plan] of PLANS) {
  test(`the standalone page of ${name} draws with no network`, async () => {
    const { page, problems, refused } = await harness.openPage(
        browser, standalonePage(name, plan()), { offline: true });
    assert.deepEqual(problems, []);
    assert.deepEqual(refused.filter(isKitFile), []);

    // Every row drawn: the graph holds the tables' nodes and links, no link
    // was left out, and the frame is not blank.
    const drawn = await page.evaluate(() => ({
      rows: nodesTable.getNumberOfRows(), links: linksTable.getNumberOfRows(),
      nodes: network.visNetwork.body.data.nodes.length,
      edges: network.visNetwork.body.data.edges.length,
      unresolved: network.unresolvedLinks.length,
    }));
    assert.deepEqual(drawn, { rows: drawn.nodes, links: drawn.edges, nodes: drawn.nodes,
                              edges: drawn.edges, unresolved: 0 });
    assert.ok(drawn.nodes > 1 && drawn.edges > 0, JSON.stringify(drawn));
    const inked = countInked(decodePng(await page.locator('#mynetwork canvas').screenshot()));
    assert.ok(inked > 2000, `the frame is all but blank (${inked} pixels inked)`);

    // A click on a node shows it under the graph: the placeholder picture,
    // from the page itself, for a node that names no picture of its own.
    const row = await page.evaluate((data) => {
      for (let r = nodesTable.getNumberOfRows() - 1; r > 0; --r) {
        if (nodesTable.getValue(r, 5).startsWith(data)) {
          return r;
        }
      }
      return nodesTable.getNumberOfRows() - 1;
    }, DATA_PICTURE);
    const at = await harness.nodeOnScreen(page, row);
    await page.mouse.click(at.x, at.y);
    const selected = await page.evaluate(() => network.getSelection());
    assert.equal(selected.length, 1);
    const chosen = await page.evaluate((r) => ({ label: nodesTable.getValue(r, 2),
                                                 image: nodesTable.getValue(r, 5) }),
                                       selected[0].row);
    const shown = await harness.shownInfo(page);
    assert.equal(shown.label, chosen.label);
    assert.equal(shown.src, chosen.image);
    if (name !== 'plan1000') {
      // The examples have nodes without pictures; the benchmarks' plan has none.
      assert.equal(selected[0].row, row);
      assert.ok(shown.src.startsWith(DATA_PICTURE), shown.src);
      assert.ok(shown.loaded, 'the placeholder picture did not load');
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
}

// A title's markup as a plan may hold it (a label is at most 39 bytes): an event
// handler that would run when the tooltip shows the picture, whose address
// fails, beside markup that stays.
const HOSTILE_TITLES = planBytes(
    '#CLASS\n',
    'person #3366cc box\n',
    '#NODES\n',
    "n1 person <img/src='x'/onerror=top.ran=1>\n",
    'n2 person Kim http://localhost/kim.htm http://localhost/kim.png\n',
    'n3 person <b>Bold</b><i>Lee</i>\n',
    'n4 person a<style>*{opacity:0}</style>\n',
    '#LINKS\n',
    'n1 n2 knows\n',
    '#RELATION\n',
    'knows black line\n',
    '#END\n');

// Rests the pointer on a node until its tooltip shows and its pictures have
// loaded or failed; gives the tooltip's markup.
async function hoverTitle(page, row) {
  await page.mouse.move(1, 1);
  const at = await harness.nodeOnScreen(page, row);
  await page.mouse.move(at.x, at.y);
  await page.waitForFunction((r) => {
    const tip = document.querySelector('div.vis-tooltip');
    return tip !== null && tip.style.visibility !== 'hidden' &&
        tip.textContent === network.visNetwork.body.nodes[r].options.title.textContent &&
        Array.from(tip.querySelectorAll('img')).every((img) => img.complete);
  }, row);
  // An error event is dispatched on a task of its own after the picture fails.
  await page.waitForTimeout(200);
  return page.evaluate(() => document.querySelector('div.vis-tooltip .tarnwick-title').innerHTML);
}

for (const mode of ['served', 'standalone']) {
  test(`a title's or a label's event handlers never run (${mode} page)`, async () => {
    let opened;
    if (mode === 'served') {
      const program = harness.runProgram(harness.argument('--binary'), 'titles', HOSTILE_TITLES);
      programs.push(program);
      assert.equal(program.status, 0, program.stdout);
      opened = await harness.openPage(browser, program.page,
                                      { pictures: ['http://localhost/kim.png'] });
    } else {
      opened = await harness.openPage(browser, standalonePage('titles', HOSTILE_TITLES),
                                      { offline: true });
    }
    const { page, problems } = opened;

    const picture = await hoverTitle(page, 1);
    assert.ok(/<img[^>]*src="x"/.test(picture), picture);
    assert.ok(!/onerror/i.test(picture), picture);
    assert.equal(await page.evaluate(() => window.ran), undefined);

    // Anchors, pictures and text formatting stay.
    const anchored = await hoverTitle(page, 2);
    assert.ok(/<a href="http:\/\/localhost\/kim.htm" target="_blank"><img src="http:\/\/localhost\/kim.png"><\/a>/
        .test(anchored), anchored);
    assert.equal(await hoverTitle(page, 3), '<b>Bold</b><i>Lee</i>');
    // A style element would restyle the whole page while the tooltip shows.
    assert.equal(await hoverTitle(page, 4), 'a');
    // The page writes the selected node's label into #info as markup: the
    // picture stays, its handler never runs.
    const at = await harness.nodeOnScreen(page, 1);
    await page.mouse.click(at.x, at.y);
    await page.waitForFunction(() => document.getElementById('info').querySelector('img[src="x"]'));
    await page.waitForTimeout(200);
    const info = await page.evaluate(() => document.getElementById('info').innerHTML);
    assert.ok(!/onerror/i.test(info), info);
    assert.equal(await page.evaluate(() => window.ran), undefined);

    // The served page's requests go through the harness, which refuses the
    // picture "x" beside the page; the standalone page's are all refused.
    const picturePath = new URL('x', page.url()).href;
    assert.deepEqual(problems.filter((problem) => problem !== `refused request: ${picturePath}`),
                     []);
    await page.close();
  });
}
