#!/usr/bin/env node
// The tools on the frame at 1,000 nodes, in headless Chromium: how long the
// search box takes to offer nodes after each keystroke, a click on a legend
// entry to hide (and show) a class until the graph is drawn again, a click on
// a node until its neighbourhood is drawn, and the SVG and PNG exports.
//
//     node bench/ui.js [--binary build/default/tarnwick]
//                      [--make-input build/default/tests/tarnwick_make_input] [--runs 5]
//
// The plans are tarnwick_make_input's scale-free and tree shapes (1,000 nodes,
// Korean labels of 2 to 4 syllables, twelve classes, four relations), written
// with --standalone and opened from disk with every other request refused.
// Each run is a fresh browser. Prints a Markdown table of medians, 95th
// percentiles and worst cases over the runs.

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import url from 'node:url';
import { CHROMIUM, ChromiumFlags, median, option, percentile, run } from './support.js';

const ROOT = url.fileURLToPath(new URL('..', import.meta.url));

function firstExisting(...candidates) {
  return candidates.find((candidate) => fs.existsSync(candidate)) || candidates[0];
}

// In the page: what is typed into the search box, one keystroke at a time,
// each timed from the input event to the offers laid out.
async function typing(page, texts) {
  return page.evaluate((words) => {
    const box = document.querySelector('#mynetwork input[role=combobox]');
    const list = document.getElementById(box.getAttribute('aria-controls'));
    const times = [];
    const offered = [];
    for (const word of words) {
      const keys = [...word];
      for (let i = 1; i <= keys.length; ++i) {
        box.value = keys.slice(0, i).join('');
        const start = performance.now();
        box.dispatchEvent(new InputEvent('input', { bubbles: true }));
        void list.offsetHeight;  // the offers laid out
        times.push(performance.now() - start);
      }
      offered.push(list.children.length);
    }
    box.value = '';
    box.dispatchEvent(new InputEvent('input', { bubbles: true }));
    return { times, offered };
  }, texts);
}

// In the page: from a click on a legend entry to the end of the drawing
// vis-network makes for it.
function legendClick(page, name) {
  return page.evaluate((entry) => new Promise((resolve) => {
    const graph = network.visNetwork;
    const start = performance.now();
    graph.once('afterDrawing', () => resolve(performance.now() - start));
    [...document.querySelectorAll('#mynetwork [role=region] button')]
        .find((b) => b.getAttribute('aria-label') === entry).click();
  }), name);
}

// From pressing the mouse on a node to the end of the drawing that follows.
async function nodeClick(page, row) {
  const at = await page.evaluate((r) => {
    const graph = network.visNetwork;
    // The plan's headings push the graph below the first screen.
    document.getElementById('mynetwork').scrollIntoView();
    graph.focus(r, { scale: 1, animation: false });
    const dom = graph.canvasToDOM(graph.getPositions([r])[r]);
    const frame = document.querySelector('#mynetwork canvas').getBoundingClientRect();
    window.benchDrawn = new Promise((resolve) => {
      document.querySelector('#mynetwork canvas').addEventListener('pointerdown', () => {
        const start = performance.now();
        graph.on('afterDrawing', function drawn() {
          if (network.getSelection()[0].row === r) {
            graph.off('afterDrawing', drawn);
            resolve(performance.now() - start);
          }
        });
      }, { once: true, capture: true });
    });
    return { x: frame.left + dom.x, y: frame.top + dom.y };
  }, row);
  await page.waitForTimeout(100);
  await page.mouse.click(at.x, at.y);
  return page.evaluate(() => window.benchDrawn);
}

async function measure(pagePath) {
  const { chromium } = await import('playwright-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnwick-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: ChromiumFlags,
    viewport: { width: 1000, height: 760 }, acceptDownloads: true,
  });
  try {
    const page = await context.newPage();
    const pageUrl = url.pathToFileURL(pagePath).href;
    await page.route('**/*', (route) => (route.request().url() === pageUrl
        ? route.continue() : route.abort('internetdisconnected')));
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(pageUrl, { waitUntil: 'load' });
    await page.waitForFunction(() => window.network && network.layoutSettled, null,
                               { timeout: 120000 });
    page.setDefaultTimeout(60000);

    // Typed words: the initials of a few labels, a label's first syllables,
    // Hanja, an id. A reader starts typing a second or so after the graph
    // shows, by when the search index has been built in idle time.
    await page.waitForTimeout(1000);
    const words = await page.evaluate(() => {
      const initials = (text) => [...text].map((c) => {
        const code = c.codePointAt(0) - 0xac00;
        return code >= 0 && code < 11172 ? 'ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ'[Math.floor(code / 588)] : '';
      }).join('');
      const labels = [];
      for (let row = 1; row < nodesTable.getNumberOfRows(); row += 97) {
        labels.push(nodesTable.getValue(row, 2));
      }
      const hanja = labels.map((l) => (/[\u4e00-\u9fff]+/.exec(l) || [''])[0]).find(Boolean);
      return [
        ...labels.slice(0, 6).map((l) => initials(l.split(/[ _]/)[0])),
        labels[6].split(/[ _]/)[0], labels[7].slice(0, 3), hanja,
        String(nodesTable.getValue(500, 0)),
      ].filter(Boolean);
    });
    const typed = await typing(page, words);

    // The largest class, hidden and shown again.
    const largest = await page.evaluate(() => {
      const buttons = [...document.querySelectorAll('#mynetwork [role=region] ul')][0]
          .querySelectorAll('button');
      let best = null;
      for (const button of buttons) {
        // Each entry's description: "N nodes".
        const described = document.getElementById(button.getAttribute('aria-describedby'));
        const count = parseInt(described.textContent, 10);
        if (!best || count > best.count) {
          best = { name: button.getAttribute('aria-label'), count };
        }
      }
      return best;
    });
    const hide = [];
    for (let i = 0; i < 3; ++i) {
      hide.push(await legendClick(page, largest.name));
      hide.push(await legendClick(page, largest.name));
    }

    // The best-linked node's neighbourhood.
    const hub = await page.evaluate(() => {
      const degree = new Map();
      for (const edge of network.edges.get()) {
        degree.set(edge.from, (degree.get(edge.from) || 0) + 1);
        degree.set(edge.to, (degree.get(edge.to) || 0) + 1);
      }
      return [...degree].sort((a, b) => b[1] - a[1])[0][0];
    });
    const neighbourhood = await nodeClick(page, hub);

    const exportTime = async (name) => {
      const [download, ms] = await Promise.all([
        page.waitForEvent('download'),
        page.evaluate((button) => new Promise((resolve) => {
          const start = performance.now();
          const original = URL.createObjectURL;
          URL.createObjectURL = (blob) => {
            URL.createObjectURL = original;
            resolve(performance.now() - start);
            return original(blob);
          };
          [...document.querySelectorAll('#mynetwork button')]
              .find((b) => b.getAttribute('aria-label') === button).click();
        }), name),
      ]);
      const size = fs.statSync(await download.path()).size;
      return { ms, size };
    };
    const svg = await exportTime('Export SVG');
    const png = await exportTime('Export PNG');
    if (errors.length > 0) {
      throw new Error(`the page failed: ${errors.join('; ')}`);
    }
    return { typed, words, largest, hide, neighbourhood, svg, png };
  } finally {
    await context.close().catch(() => null);
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const binary = path.resolve(option('--binary', path.join(ROOT, 'build', 'default', 'tarnwick')));
  const makeInput = path.resolve(option('--make-input', firstExisting(
      path.join(ROOT, 'build', 'default', 'tests', 'tarnwick_make_input'),
      path.join(ROOT, 'build', 'bench', 'bench', 'tarnwick_make_input'))));
  const runs = Number(option('--runs', '5'));
  const shapes = option('--shapes', 'scalefree,tree').split(',');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnwick-ui-bench-'));
  const rows = [];
  const notes = [];
  const row = (shape, what, values, goal) => `| ${shape} | ${what} | ${median(values).toFixed(1)} | ` +
      `${percentile(values, 0.95).toFixed(1)} | ${Math.max(...values).toFixed(1)} | ${goal} |`;
  try {
    for (const shape of shapes) {
      run(makeInput, ['shape', shape, `${shape}.lst`], work);
      run(binary, ['--standalone', `${shape}.lst`], work);
      const all = { first: [], keys: [], hide: [], neighbourhood: [], svg: [], png: [] };
      let sizes = null;
      for (let i = 0; i < runs; ++i) {
        const figures = await measure(path.join(work, `${shape}.htm`));
        const [first, ...keys] = figures.typed.times;
        all.first.push(first);
        all.keys.push(...keys);
        all.hide.push(...figures.hide);
        all.neighbourhood.push(figures.neighbourhood);
        all.svg.push(figures.svg.ms);
        all.png.push(figures.png.ms);
        sizes = { svg: figures.svg.size, png: figures.png.size, largest: figures.largest,
                  words: figures.words, offered: figures.typed.offered };
        console.error(`${shape} run ${i + 1}: keystrokes ` +
                      `${figures.typed.times.map((t) => t.toFixed(1)).join(' ')}; hide/show ` +
                      `${figures.hide.map((t) => t.toFixed(1)).join(' ')}; neighbourhood ` +
                      `${figures.neighbourhood.toFixed(1)}; SVG ${figures.svg.ms.toFixed(0)}; ` +
                      `PNG ${figures.png.ms.toFixed(0)} (ms)`);
      }
      notes.push(`${shape}: typed ${sizes.words.join(' ')} (offers after the last key: ` +
                 `${sizes.offered.join(' ')}); hidden and shown: class ${sizes.largest.name} ` +
                 `(${sizes.largest.count} nodes); SVG ${(sizes.svg / 1024).toFixed(0)} KiB, ` +
                 `PNG ${(sizes.png / 1024).toFixed(0)} KiB.`);
      rows.push(row(shape, 'keystroke to offers laid out', all.keys, 16),
                row(shape, 'first keystroke', all.first, 16),
                row(shape, 'legend click to the graph drawn without (or with) the class', all.hide, 100),
                row(shape, 'click on the best-linked node to its neighbourhood drawn',
                    all.neighbourhood, '–'),
                row(shape, 'Export SVG (the whole graph) to its download', all.svg, 1000),
                row(shape, 'Export PNG (the view at 2x) to its download', all.png, '–'));
    }
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(`${runs} runs per plan, headless Chromium ${CHROMIUM}, tarnwick_make_input's ` +
              'shapes (1,000 nodes) written with --standalone, opened from disk.');
  console.log(notes.join('\n'));
  console.log('\n| plan | what | median (ms) | 95th percentile (ms) | worst (ms) | goal (ms) |');
  console.log('|---|---|---:|---:|---:|---:|');
  console.log(rows.join('\n'));
}

main().catch((error) => {
  console.error(`bench/ui.js: ${error.message}`);
  process.exit(1);
});
