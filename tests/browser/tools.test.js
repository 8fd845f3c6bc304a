// The tools on the graph's frame, used as a reader would, in Chromium, on the
// example plans (Korean labels, pictures, three classes and three relations
// each): controls found by role and name, search by initials landing on a node
// and firing the page's select, the legend hiding and showing, the
// neighbourhood, keys, the live region, full window, PNG and SVG export, the
// view in the address, labels at every zoom, and the controls in Korean.
//
//     node tests/browser/tools.test.js --binary build/default/tarnwick \
//         --kit build/default/host --loader-host HOST --script-host HOST

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import * as harness from './harness.js';
import { countInked, decodePng } from './pixels.js';

harness.stopUnlessReady();

const EXAMPLES = fileURLToPath(new URL('../../examples', import.meta.url));
const ENGLISH = { search: 'Search nodes', buttons: ['Fit', 'Zoom in', 'Zoom out', 'Full window',
                  'Export PNG', 'Export SVG'], legend: 'Legend' };
const KOREAN = { search: '노드 찾기', buttons: ['전체 보기', '확대', '축소', '전체 창',
                 'PNG로 내보내기', 'SVG로 내보내기'], legend: '범례' };

// family.lst: rows 1 p1 김철수 and 2 p2 이영희 (ancestors, drawn as pictures),
// 3 p3 김민준, 4 p4 박서연, 5 p5 김하늘 (persons), 6 seoul 서울 (a place).
const P1 = 1;
const P2 = 2;
const P3 = 3;
const P4 = 4;
const P5 = 5;
const SEOUL = 6;

let browser;
let korean;
const programs = {};

before(async () => {
  for (const name of ['family', 'food']) {
    programs[name] = harness.runProgram(harness.argument('--binary'), name,
                                        fs.readFileSync(path.join(EXAMPLES, `${name}.lst`)));
  }
  // family.lst with no node drawn as its picture.
  const plain = fs.readFileSync(path.join(EXAMPLES, 'family.lst')).toString('latin1')
      .replace(/ 1(\r?\n)/g, '$1');
  programs.plain = harness.runProgram(harness.argument('--binary'), 'plain',
                                      Buffer.from(plain, 'latin1'));
  browser = await harness.launchBrowser({ width: 1000, height: 760 });
  korean = await harness.launchBrowser({ width: 1000, height: 760 }, { locale: 'ko-KR' });
});

after(async () => {
  for (const closing of [browser, korean]) {
    if (closing) {
      await closing.close();
    }
  }
  for (const program of Object.values(programs)) {
    fs.rmSync(program.dir, { recursive: true, force: true });
  }
});

async function open(name, { hash = '', on = browser } = {}) {
  const opened = await harness.openPage(on, programs[name].page,
                                        { pictures: harness.fromKit, hash });
  // Every select the page's listener hears, counted beside it.
  await opened.page.evaluate(() => {
    window.selects = 0;
    google.visualization.events.addListener(network, 'select', () => {
      window.selects += 1;
    });
  });
  return opened;
}

const selection = (page) => page.evaluate(() => network.getSelection().map((item) => item.row));
const scale = (page) => page.evaluate(() => network.visNetwork.getScale());
const hidden = (page, row) => page.evaluate((r) => network.nodes.get(r).hidden === true, row);
const linkHidden = (page, id) => page.evaluate((i) => network.edges.get(i).hidden === true, id);
// A dimmed node's label is no longer in the page's font colour.
const dimmed = (page, row) => page.evaluate(
    (r) => network.nodes.get(r).font.color !== network.options.nodes.fontColor, row);

// Where a node stands in the frame, as a fraction of the frame's size.
function placeInFrame(page, row) {
  return page.evaluate((r) => {
    const graph = network.visNetwork;
    const at = graph.canvasToDOM(graph.getPositions([r])[r]);
    const canvas = document.querySelector('#mynetwork canvas');
    return { x: at.x / canvas.clientWidth, y: at.y / canvas.clientHeight };
  }, row);
}

// The page's own elements, which the tools leave alone.
const pageOwn = (page) => page.evaluate(() => ({
  headings: [...document.querySelectorAll('h1, h3')].map((h) => h.outerHTML),
  info: document.getElementById('info').parentElement.outerHTML,
  outside: [...document.body.children].filter((e) => !e.contains(document.getElementById('mynetwork')))
      .map((e) => e.outerHTML),
}));

test('every control is found by its role and name, inside the frame', async () => {
  const { page, problems } = await open('family');
  for (const name of ENGLISH.buttons) {
    await page.getByRole('button', { name, exact: true }).waitFor();
  }
  const search = page.getByRole('combobox', { name: 'Search nodes', exact: true });
  assert.equal(await search.getAttribute('aria-expanded'), 'false');
  const legend = page.getByRole('region', { name: 'Legend', exact: true });
  for (const name of ['person', 'ancestor', 'place', 'parent of', 'married to', 'born in']) {
    assert.equal(await legend.getByRole('button', { name, exact: true }).getAttribute('aria-pressed'),
                 'true', name);
  }
  // Each entry says how many it stands for.
  assert.equal(await legend.getByRole('button', { name: 'person', exact: true })
      .getAttribute('aria-describedby').then((id) => page.locator(`#${id}`).textContent()), '3 nodes');
  assert.equal(await page.getByRole('status').count(), 1);
  // The layout's control stands in the toolbar, not on the graph by itself.
  await page.getByRole('toolbar').getByRole('group', { name: 'Layout' })
      .getByRole('button', { name: 'Lay out again' }).waitFor();
  assert.ok(await page.evaluate(() => {
    const frame = document.getElementById('mynetwork');
    return [...document.querySelectorAll('[role=toolbar], [role=region], [role=status]')]
        .every((part) => frame.contains(part));
  }));
  assert.deepEqual(problems, []);
  await page.close();
});

test('search: initials, Hanja and ids find nodes; Enter lands on one and fires select', async () => {
  const { page, problems } = await open('family');
  const before = await pageOwn(page);
  const search = page.getByRole('combobox', { name: 'Search nodes', exact: true });
  const offers = async (typed) => {
    await search.fill(typed);
    return page.getByRole('listbox').getByRole('option').allTextContents();
  };
  // Initials (compatibility jamo, as keyboards type them); labels show their class.
  assert.deepEqual(await offers('ㄱㅁㅈ'), ['김민준person']);
  assert.deepEqual((await offers('ㄱ')).map((text) => text.replace(/(person|ancestor)$/, '')),
                   ['김민준', '김하늘 ☆', '김철수 (金哲洙)']);
  assert.deepEqual(await offers('李'), ['이영희 (李英姬)ancestor']);
  assert.deepEqual(await offers('seoul'), ['서울place']);
  assert.equal(await search.getAttribute('aria-expanded'), 'true');
  assert.deepEqual(await offers('ㅋㅋ'), []);
  assert.equal(await search.getAttribute('aria-expanded'), 'false');

  // Down marks the first offer; Enter takes it.
  await search.fill('');
  await search.pressSequentially('ㄱㅁ');
  await search.press('ArrowDown');
  const marked = await search.getAttribute('aria-activedescendant');
  assert.equal(await page.locator(`#${marked}`).getAttribute('aria-selected'), 'true');
  await search.press('Enter');
  assert.deepEqual(await selection(page), [P3]);
  assert.equal(await page.evaluate(() => window.selects), 1);
  assert.equal((await harness.shownInfo(page)).label, '김민준');
  // Centred, and closer than the whole graph's view.
  const at = await placeInFrame(page, P3);
  assert.ok(Math.abs(at.x - 0.5) < 0.05 && Math.abs(at.y - 0.5) < 0.05, JSON.stringify(at));
  assert.ok(await scale(page) >= 1.2);
  await page.getByRole('status').filter({ hasText: '김민준, person, 4 links' }).waitFor();

  // A click on an offer does the same.
  await search.fill('ㅂㅅ');
  await page.getByRole('option', { name: /박서연/ }).click();
  assert.deepEqual(await selection(page), [P4]);
  assert.equal((await harness.shownInfo(page)).label, '박서연');
  assert.equal(await page.evaluate(() => window.selects), 2);

  // The page's own elements are as they were, but for what its onselect wrote.
  const after = await pageOwn(page);
  assert.deepEqual(after.headings, before.headings);
  assert.deepEqual(after.outside, before.outside);
  assert.deepEqual(problems, []);
  await page.close();
});

test('legend: a click hides and shows a class or a relation; Alt-click shows only that one', async () => {
  const { page, problems } = await open('family');
  const legend = page.getByRole('region', { name: 'Legend', exact: true });
  const entry = (name) => legend.getByRole('button', { name, exact: true });

  await entry('place').click();
  assert.equal(await entry('place').getAttribute('aria-pressed'), 'false');
  assert.ok(await hidden(page, SEOUL));
  assert.ok(await linkHidden(page, 6), 'the link to a hidden node is hidden too');
  assert.ok(!(await hidden(page, P5)));
  await page.waitForFunction(() => /hidden=place/.test(location.hash));
  await entry('place').click();
  assert.ok(!(await hidden(page, SEOUL)));
  assert.equal(await entry('place').getAttribute('aria-pressed'), 'true');

  await entry('married to').click();
  assert.deepEqual([await linkHidden(page, 0), await linkHidden(page, 1), await linkHidden(page, 2)],
                   [true, true, false]);
  await entry('married to').click();

  await entry('person').click({ modifiers: ['Alt'] });
  assert.deepEqual(await Promise.all([P1, P2, P3, P4, P5, SEOUL].map((row) => hidden(page, row))),
                   [true, true, false, false, false, true]);
  assert.deepEqual(await Promise.all(['person', 'ancestor', 'place'].map(
      (name) => entry(name).getAttribute('aria-pressed'))), ['true', 'false', 'false']);
  // Alt-click on the one shown alone shows all again.
  await entry('person').click({ modifiers: ['Alt'] });
  assert.deepEqual(await Promise.all([P1, P2, SEOUL].map((row) => hidden(page, row))),
                   [false, false, false]);
  // From the keyboard: Enter toggles, Alt+Enter shows only that one.
  await entry('ancestor').focus();
  await page.keyboard.press('Enter');
  assert.ok(await hidden(page, P1));
  await page.keyboard.press('Alt+Enter');
  assert.deepEqual(await Promise.all([P1, P3].map((row) => hidden(page, row))), [false, true]);

  // The legend folds away and comes back.
  const fold = legend.getByRole('button', { name: 'Legend', exact: true });
  await fold.click();
  assert.equal(await fold.getAttribute('aria-expanded'), 'false');
  assert.equal(await entry('person').isVisible(), false);
  await fold.click();
  assert.equal(await entry('person').isVisible(), true);
  assert.deepEqual(problems, []);
  await page.close();
});

test('neighbourhood: one or two steps around the selection; Escape and empty space clear it', async () => {
  const { page, problems } = await open('family');
  const at = await harness.nodeOnScreen(page, P5);
  await page.mouse.click(at.x, at.y);
  assert.deepEqual(await selection(page), [P5]);
  const dim = () => Promise.all([P1, P2, P3, P4, P5, SEOUL].map((row) => dimmed(page, row)));
  assert.deepEqual(await dim(), [true, true, false, false, false, false]);
  await page.getByRole('combobox', { name: 'Neighbourhood', exact: true }).selectOption('2');
  assert.deepEqual(await dim(), [false, false, false, false, false, false]);
  await page.getByRole('combobox', { name: 'Neighbourhood', exact: true }).selectOption('1');
  assert.deepEqual(await dim(), [true, true, false, false, false, false]);

  await page.getByRole('application', { name: 'Graph' }).focus();
  await page.keyboard.press('Escape');
  assert.deepEqual(await dim(), [false, false, false, false, false, false]);

  // Empty space: the dimming goes, the selection stays, no select fires.
  await page.mouse.click(at.x, at.y);
  assert.ok(await dimmed(page, P1));
  const selects = await page.evaluate(() => window.selects);
  const empty = await page.evaluate(() => {
    const graph = network.visNetwork;
    const canvas = document.querySelector('#mynetwork canvas').getBoundingClientRect();
    for (let y = canvas.height - 8; y > 0; y -= 10) {
      for (let x = 8; x < canvas.width; x += 10) {
        if (graph.getNodeAt({ x, y }) === undefined && graph.getEdgeAt({ x, y }) === undefined) {
          return { x: canvas.left + x, y: canvas.top + y };
        }
      }
    }
    return null;
  });
  await page.mouse.click(empty.x, empty.y);
  assert.deepEqual(await dim(), [false, false, false, false, false, false]);
  assert.deepEqual(await selection(page), [P5]);
  assert.equal(await page.evaluate(() => window.selects), selects);
  assert.deepEqual(problems, []);
  await page.close();
});

test('keys: Tab reaches the frame, arrows go to a neighbour, Enter follows, / searches, + - 0 zoom', async () => {
  const { page, problems } = await open('family');
  await page.keyboard.press('Tab');
  const frameFocused = () => page.evaluate(() => document.activeElement.getAttribute('role') === 'application' &&
                                                 document.activeElement.getAttribute('aria-label') === 'Graph');
  assert.ok(await frameFocused());

  // With nothing selected, an arrow selects the node nearest the view's centre.
  await page.keyboard.press('ArrowRight');
  assert.equal((await selection(page)).length, 1);
  assert.equal(await page.evaluate(() => window.selects), 1);

  // From 김민준 (p3), the rightmost and the leftmost of its neighbours' sides.
  await page.evaluate((row) => {
    network.setSelection([{ row }]);
  }, P3);
  const positions = await page.evaluate(() => network.visNetwork.getPositions());
  const neighbours = [P1, P2, P4, P5];
  for (const [key, side] of [['ArrowRight', (p) => p.x - positions[P3].x],
                             ['ArrowLeft', (p) => positions[P3].x - p.x],
                             ['ArrowDown', (p) => p.y - positions[P3].y],
                             ['ArrowUp', (p) => positions[P3].y - p.y]]) {
    await page.evaluate((row) => network.setSelection([{ row }]), P3);
    await page.keyboard.press(key);
    const [now] = await selection(page);
    if (neighbours.some((row) => side(positions[row]) > Math.abs(
        key === 'ArrowRight' || key === 'ArrowLeft' ? positions[row].y - positions[P3].y
            : positions[row].x - positions[P3].x))) {
      assert.ok(neighbours.includes(now), `${key}: ${now}`);
      assert.ok(side(positions[now]) > 0, `${key} went the other way`);
    }
  }

  // Enter opens the selected node's address in a new window, as the link
  // under the graph would.
  await page.evaluate((row) => network.setSelection([{ row }]), P3);
  const [popup, request] = await Promise.all([
    page.waitForEvent('popup'),
    browser.context.waitForEvent('request', (r) => r.url().endsWith('/p3.htm')),
    page.keyboard.press('Enter'),
  ]);
  assert.equal(request.url(), 'http://localhost:8637/examples/family/p3.htm');
  await popup.close();

  const fitted = await scale(page);
  await page.keyboard.press('+');
  assert.ok(Math.abs(await scale(page) / fitted - 1.3) < 1e-6);
  await page.keyboard.press('-');
  await page.keyboard.press('-');
  assert.ok(await scale(page) < fitted);
  await page.keyboard.press('0');
  assert.ok(Math.abs(await scale(page) - fitted) < 1e-6);
  await page.getByRole('button', { name: 'Zoom in', exact: true }).click();
  assert.ok(await scale(page) > fitted);
  await page.getByRole('button', { name: 'Fit', exact: true }).click();
  assert.ok(Math.abs(await scale(page) - fitted) < 1e-6);

  // In the toolbar, Left and Right move between its buttons.
  await page.getByRole('button', { name: 'Zoom in', exact: true }).focus();
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Zoom out');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Fit');

  await page.getByRole('application', { name: 'Graph' }).focus();
  await page.keyboard.press('/');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Search nodes');
  // Typing in the search box does not move the graph's selection.
  await page.keyboard.press('ArrowLeft');
  assert.deepEqual(await selection(page), [P3]);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the live region says what the reader selected', async () => {
  const { page } = await open('food');
  const at = await harness.nodeOnScreen(page, 11);  // 고추장, a sauce
  await page.mouse.click(at.x, at.y);
  await page.getByRole('status').filter({ hasText: '고추장, sauce, 3 links' }).waitFor();
  await page.close();
});

test('full window: the frame fills the window; Escape or the button gives it back', async () => {
  const { page, problems } = await open('family');
  const size = () => page.evaluate(() => {
    const box = document.querySelector('#mynetwork canvas').getBoundingClientRect();
    return [Math.round(box.width), Math.round(box.height)];
  });
  const before = await size();
  const button = page.getByRole('button', { name: 'Full window', exact: true });
  await button.click();
  assert.equal(await button.getAttribute('aria-pressed'), 'true');
  assert.deepEqual(await size(), [1000, 760]);
  await page.keyboard.press('Escape');
  assert.equal(await button.getAttribute('aria-pressed'), 'false');
  assert.deepEqual(await size(), before);
  await button.click();
  assert.deepEqual(await size(), [1000, 760]);
  await button.click();
  assert.deepEqual(await size(), before);
  assert.deepEqual(problems, []);
  await page.close();
});

async function downloaded(page, name) {
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', { name, exact: true }).click(),
  ]);
  const file = await download.path();
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(file) };
}

test('Export PNG: the view at twice the screen resolution, with or without pictures', async () => {
  // Pictures from another site make the canvas unreadable (family's, opened
  // from disk): the view is then drawn again from the positions.
  for (const name of ['plain', 'family']) {
    const { page, problems } = await open(name);
    const canvas = await page.evaluate(() => {
      const box = document.querySelector('#mynetwork canvas');
      return [box.clientWidth, box.clientHeight];
    });
    const png = await downloaded(page, 'Export PNG');
    assert.equal(png.name, `${name}.png`);
    const image = decodePng(png.bytes);
    assert.deepEqual([image.width, image.height], [2 * canvas[0], 2 * canvas[1]], name);
    assert.ok(countInked(image) > 4000, `${name}: the picture is all but blank`);
    assert.deepEqual(problems, [], name);
    await page.close();
  }
});

test('Export SVG: the whole graph, a standalone picture Chromium opens; hidden classes left out', async () => {
  const { page, problems } = await open('family');
  await page.getByRole('region', { name: 'Legend' }).getByRole('button', { name: 'place', exact: true })
      .click();
  const svg = await downloaded(page, 'Export SVG');
  assert.equal(svg.name, 'family.svg');
  const text = svg.bytes.toString('utf8');
  assert.match(text, /^<\?xml version="1.0" encoding="UTF-8"\?>\n<svg xmlns="http:\/\/www.w3.org\/2000\/svg"[^>]* viewBox="/);
  for (const label of ['김철수 (金哲洙)', '이영희 (李英姬)', '김민준', '박서연', '김하늘 ☆']) {
    assert.ok(text.includes(`>${label}</tspan>`), label);
  }
  assert.ok(!text.includes('서울'), 'the hidden class is left out');
  assert.match(text, /stroke="red"[^>]*stroke-dasharray/);
  const file = path.join(programs.family.dir, svg.name);
  fs.writeFileSync(file, svg.bytes);
  const viewer = await browser.context.newPage();
  await viewer.goto(pathToFileURL(file).href);
  const opened = await viewer.evaluate(() => ({
    root: document.documentElement.localName,
    errors: document.getElementsByTagName('parsererror').length,
    texts: document.querySelectorAll('text').length,
    width: document.documentElement.getBoundingClientRect().width,
  }));
  assert.deepEqual([opened.root, opened.errors, opened.texts], ['svg', 0, 5]);
  assert.ok(opened.width > 100);
  assert.deepEqual(problems, []);
  await viewer.close();
  await page.close();
});

test('the view in the address: written as the reader goes, read when the page opens', async () => {
  const first = await open('family');
  const search = first.page.getByRole('combobox', { name: 'Search nodes', exact: true });
  await search.fill('ㄱㅎㄴ');
  await search.press('Enter');
  await first.page.getByRole('region', { name: 'Legend' })
      .getByRole('button', { name: 'married to', exact: true }).click();
  await first.page.waitForFunction(() => /hidden-links/.test(location.hash));
  const hash = await first.page.evaluate(() => location.hash);
  assert.match(hash, /^#node=p5&hidden-links=married%20to&zoom=[\d.]+,-?[\d.]+,-?[\d.]+$/);
  const view = await first.page.evaluate(() => ({ scale: network.visNetwork.getScale(),
                                                  at: network.visNetwork.getViewPosition() }));
  await first.page.close();

  const { page, problems } = await open('family', { hash });
  assert.deepEqual(await selection(page), [P5]);
  assert.equal((await harness.shownInfo(page)).label, '김하늘 ☆');
  assert.deepEqual([await linkHidden(page, 0), await linkHidden(page, 1)], [true, true]);
  assert.equal(await page.getByRole('button', { name: 'married to', exact: true }).getAttribute('aria-pressed'),
               'false');
  const now = await page.evaluate(() => ({ scale: network.visNetwork.getScale(),
                                           at: network.visNetwork.getViewPosition() }));
  assert.ok(Math.abs(now.scale - view.scale) < 1e-3 && Math.abs(now.at.x - view.at.x) < 0.2 &&
            Math.abs(now.at.y - view.at.y) < 0.2, JSON.stringify([now, view]));
  assert.deepEqual(problems, []);
  await page.close();

  // What cannot be read is left alone.
  const odd = await open('family', { hash: '#node=%ZZ&hidden=nothing,%E0&zoom=abc&other' });
  assert.deepEqual(odd.problems, []);
  assert.deepEqual(await selection(odd.page), [0]);
  await odd.page.close();
});

test('labels at every zoom: too small ones left out, shown on hover; a cylinder\'s label in its body', async () => {
  const { page, problems } = await open('family');
  // Ink in the middle of 김민준's box, a label 15 px high at scale 1.
  const inkInside = async () => {
    const box = await page.evaluate((row) => {
      const graph = network.visNetwork;
      const bounds = graph.getBoundingBox(row);
      const a = graph.canvasToDOM({ x: bounds.left, y: bounds.top });
      const b = graph.canvasToDOM({ x: bounds.right, y: bounds.bottom });
      const canvas = document.querySelector('#mynetwork canvas').getBoundingClientRect();
      return { x: canvas.left + a.x + 2, y: canvas.top + a.y + 2, width: b.x - a.x - 4,
               height: b.y - a.y - 4 };
    }, P3);
    const image = decodePng(await page.screenshot({ clip: box }));
    let dark = 0;
    for (let y = 0; y < image.height; ++y) {
      for (let x = 0; x < image.width; ++x) {
        const [r, g, b] = image.at(x, y);
        dark += r < 110 && g < 110 && b < 110 ? 1 : 0;
      }
    }
    return dark;
  };
  const zoomTo = (s) => page.evaluate(({ row, s }) => {
    network.visNetwork.focus(row, { scale: s, animation: false });
  }, { row: P3, s });
  await zoomTo(0.6);  // 9 px: drawn
  assert.ok(await inkInside() > 5);
  await zoomTo(0.4);  // 6 px: left out
  assert.equal(await inkInside(), 0);
  // Resting the pointer on the node shows its label, below it.
  const at = await harness.nodeOnScreen(page, P3);
  const below = { x: at.x - 30, y: at.y + 6, width: 60, height: 16 };
  const before = countInked(decodePng(await page.screenshot({ clip: below })));
  await page.mouse.move(at.x, at.y);
  await page.waitForTimeout(100);
  const after = countInked(decodePng(await page.screenshot({ clip: below })));
  assert.ok(after > before + 20, `${before} -> ${after}`);

  // 서울's label: below the cylinder's rim (its top third), above its bottom curve.
  await page.mouse.move(0, 0);
  await page.evaluate((row) => network.visNetwork.focus(row, { scale: 2, animation: false }), SEOUL);
  const cylinder = await page.evaluate((row) => {
    const graph = network.visNetwork;
    const bounds = graph.getBoundingBox(row);
    const a = graph.canvasToDOM({ x: bounds.left, y: bounds.top });
    const b = graph.canvasToDOM({ x: bounds.right, y: bounds.bottom });
    const canvas = document.querySelector('#mynetwork canvas').getBoundingClientRect();
    return { x: canvas.left + a.x, y: canvas.top + a.y, width: b.x - a.x, height: b.y - a.y };
  }, SEOUL);
  const image = decodePng(await page.screenshot({ clip: cylinder }));
  const rows = [];
  for (let y = 0; y < image.height; ++y) {
    for (let x = Math.round(image.width * 0.2); x < image.width * 0.8; ++x) {
      const [r, g, b] = image.at(x, y);
      if (r < 90 && g < 90 && b < 90) {
        rows.push(y);
        break;
      }
    }
  }
  assert.ok(rows.length > 5, 'no label drawn');
  const height = image.height;
  assert.ok(Math.min(...rows) > height / 3, `label top ${Math.min(...rows)} of ${height}`);
  assert.ok(Math.max(...rows) < height * 5 / 6, `label bottom ${Math.max(...rows)} of ${height}`);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a Korean browser names the controls in Korean; search works the same', async () => {
  const { page, problems } = await open('family', { on: korean });
  for (const name of KOREAN.buttons) {
    await page.getByRole('button', { name, exact: true }).waitFor();
  }
  const legend = page.getByRole('region', { name: KOREAN.legend, exact: true });
  await legend.getByRole('button', { name: 'place', exact: true }).waitFor();
  const search = page.getByRole('combobox', { name: KOREAN.search, exact: true });
  await search.fill('ㅅㅇ');
  await search.press('Enter');
  assert.deepEqual(await selection(page), [SEOUL]);
  await page.getByRole('status').filter({ hasText: '서울, place, 링크 1개' }).waitFor();
  assert.deepEqual(problems, []);
  await page.close();
});
