#!/usr/bin/env node
// The drawn page's speed and the drawing's quality in headless Chromium, for
// plans of the shapes people write (tarnwick_make_input shape: a taxonomy
// tree, a few hubs, random links, a hundred small groups; 1,000 nodes each),
// the full-capacity plan and a plan of 100 nodes; for this kit and, side by
// side, the kit of an earlier commit (by default the last one whose graph
// settled by vis-network's physics in view).
//
//     node bench/page.js [--binary build/default/tarnwick] [--kit build/default/host]
//                        [--make-input build/bench/bench/tarnwick_make_input] [--runs 5]
//                        [--old-rev REV | --old-rev none] [--plans tree,scalefree,...]
//                        [--standalone]
//
// Each load opens the page from disk in a fresh browser, its requests to the
// kit's hosts answered from the kit's folder. Per load: the time from the start
// of navigation to the last drawing of the graph (the last canvas redraw; the
// load counts as over once nothing has been drawn for two seconds), the
// longest task on the main thread (PerformanceObserver, longtask: tasks over
// 50 ms), and from the final positions and vis-network's sizes of the nodes'
// shapes and labels, the pairs of overlapping nodes and of crossing links.
// Prints a Markdown table of the medians. With --standalone the pages carry the
// script host (tarnwick --standalone) and every request but the page's own is
// refused; there is no earlier kit to compare with then.
import childProcess from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import url from 'node:url';

import { drawnBoxes, linkCrossings, overlappingBoxes } from './quality.js';
import { CHROMIUM, ChromiumFlags, median, option, run } from './support.js';

const ROOT = url.fileURLToPath(new URL('..', import.meta.url));
// The last commit whose kit let vis-network's physics settle the graph in view.
const OldRev = '715e4ef';
const Quiet = 2000;        // ms without a drawing after which the drawing is final
const LongestLoad = 60000; // ms

// tarnwick_make_input's arguments for each plan, and what the table calls it.
const Plans = {
  tree: { args: (file) => ['shape', 'tree', file], what: 'tree (a taxonomy), 1,000 nodes' },
  scalefree: { args: (file) => ['shape', 'scalefree', file], what: 'scale-free, 1,000 nodes' },
  random: { args: (file) => ['shape', 'random', file], what: 'sparse random, 1,000 nodes' },
  groups: { args: (file) => ['shape', 'groups', file], what: '100 small groups, 1,000 nodes' },
  plan1000: { args: (file) => ['plan', file],
              what: 'full capacity (links among 10 nodes), 1,000 nodes' },
  plan100: { args: (file) => ['plan', file, '100'], what: '100 nodes, 100 links' },
};

const ContentTypes = { '.js': 'text/javascript', '.png': 'image/png', '.map': 'application/json' };

// The kit of an earlier commit, built with this checkout's node_modules.
function oldKit(rev, work) {
  const source = path.join(work, 'old-source');
  fs.mkdirSync(source);
  const archive = childProcess.spawnSync('git', ['archive', rev, 'host', 'package.json'],
                                         { cwd: ROOT, maxBuffer: 1 << 28 });
  if (archive.status !== 0) {
    throw new Error(`git archive ${rev}: ${archive.stderr}`);
  }
  childProcess.spawnSync('tar', ['-x', '-C', source], { input: archive.stdout });
  fs.copyFileSync(path.join(ROOT, 'package-lock.json'), path.join(source, 'package-lock.json'));
  fs.symlinkSync(path.join(ROOT, 'node_modules'), path.join(source, 'node_modules'));
  const kit = path.join(work, 'old-kit');
  run(process.execPath, [path.join(source, 'host', 'build.js'), '--out', kit], source);
  return kit;
}

function kitFile(kit, pathname) {
  const file = path.join(kit, ...decodeURIComponent(pathname).split('/').filter(Boolean));
  if (!file.startsWith(kit + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    return null;
  }
  const type = path.basename(file) === 'jsapi' ? 'text/javascript'
      : ContentTypes[path.extname(file)] || 'application/octet-stream';
  return { body: fs.readFileSync(file), contentType: type };
}

// Set up in the page before its own script: the longest task, and the time of
// the last canvas redraw (vis-network clears the canvas, draws, and restores
// the context's state at the end of each redraw).
function watchPage() {
  window.benchLongest = 0;
  window.benchLastDraw = 0;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.benchLongest = Math.max(window.benchLongest, entry.duration);
    }
  }).observe({ type: 'longtask', buffered: true });
  const restore = CanvasRenderingContext2D.prototype.restore;
  CanvasRenderingContext2D.prototype.restore = function (...args) {
    window.benchLastDraw = performance.now();
    return restore.apply(this, args);
  };
}

async function measure(pagePath, kit, hosts) {
  const { chromium } = await import('playwright-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnwick-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: ChromiumFlags,
    viewport: { width: 1000, height: 760 },
  });
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.addInitScript(watchPage);
    await page.route('**/*', async (route) => {
      const { protocol, host, pathname } = new URL(route.request().url());
      const file = protocol === 'http:' && hosts.has(host) ? kitFile(kit, pathname) : null;
      if (protocol === 'file:') {
        await route.continue();
      } else if (file) {
        await route.fulfill({ status: 200, ...file });
      } else {
        await route.abort('blockedbyclient');
      }
    });
    await page.goto(url.pathToFileURL(pagePath).href, { waitUntil: 'load' });
    await page.waitForFunction(() => window.network && network.layoutSettled, null,
                               { timeout: LongestLoad, polling: 100 });
    await page.waitForFunction((quiet) => performance.now() - window.benchLastDraw > quiet,
                               Quiet, { timeout: LongestLoad, polling: 250 });
    const boxes = await page.evaluate(drawnBoxes);
    const result = await page.evaluate(() => {
      const ids = network.nodes.getIds();
      const positions = network.visNetwork.getPositions(ids);
      return {
        drawn: window.benchLastDraw,
        longest: window.benchLongest,
        points: ids.map((id) => positions[id]),
        index: ids,
        links: network.edges.get().map((edge) => [edge.from, edge.to]),
      };
    });
    if (errors.length > 0) {
      throw new Error(`the page failed: ${errors.join('; ')}`);
    }
    const at = new Map(result.index.map((id, i) => [id, i]));
    const links = result.links.map(([a, b]) => [at.get(a), at.get(b)]);
    return {
      drawn: result.drawn, longest: result.longest,
      overlaps: overlappingBoxes(boxes), crossings: linkCrossings(result.points, links),
    };
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const binary = path.resolve(option('--binary', path.join(ROOT, 'build', 'default', 'tarnwick')));
  const kit = path.resolve(option('--kit', path.join(ROOT, 'build', 'default', 'host')));
  const makeInput = path.resolve(option('--make-input',
      path.join(ROOT, 'build', 'bench', 'bench', 'tarnwick_make_input')));
  const runs = Number(option('--runs', '5'));
  const oldRev = option('--old-rev', OldRev);
  const names = option('--plans', Object.keys(Plans).join(',')).split(',');
  const standalone = process.argv.includes('--standalone');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnwick-page-bench-'));
  const rows = [];
  try {
    const kits = [['this kit', kit]];
    if (oldRev !== 'none' && !standalone) {
      kits.push([`kit of ${oldRev.slice(0, 7)}`, oldKit(oldRev, work)]);
    }
    for (const name of names) {
      run(makeInput, Plans[name].args(`${name}.lst`), work);
      run(binary, [...(standalone ? ['--standalone'] : []), `${name}.lst`], work);
    }
    // A standalone page's requests for the kit are refused like any other.
    const hosts = new Set();
    if (!standalone) {
      const page = fs.readFileSync(path.join(work, `${names[0]}.htm`), 'utf8');
      hosts.add(/src="http:\/\/([^/"]+)\/jsapi"/.exec(page)[1]);
      hosts.add(/src="http:\/\/([^/"]+)\/Graph\/network\/network\.js"/.exec(page)[1]);
    }
    for (const name of names) {
      for (const [label, dir] of kits) {
        const figures = [];
        for (let i = 0; i < runs; ++i) {
          figures.push(await measure(path.join(work, `${name}.htm`), dir, hosts));
          const f = figures.at(-1);
          console.error(`${name}, ${label}, run ${i + 1}: still at ${f.drawn.toFixed(0)} ms, ` +
                        `longest task ${f.longest.toFixed(0)} ms, ${f.overlaps} overlaps, ` +
                        `${f.crossings} crossings`);
        }
        const of = (key) => median(figures.map((f) => f[key]));
        const longest = of('longest');
        rows.push(`| ${Plans[name].what} | ${label} | ${of('drawn').toFixed(0)} ` +
                  `| ${longest > 0 ? longest.toFixed(0) : 'none over 50'} ` +
                  `| ${of('overlaps')} | ${of('crossings')} |`);
      }
    }
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(`Median of ${runs} fresh loads each, headless Chromium ${CHROMIUM}, ` +
              'page opened from disk, viewport 1000 x 760\n');
  console.log('| plan | kit | navigation to the still drawing (ms) | longest main-thread task (ms) ' +
              '| overlapping node pairs | link crossings |');
  console.log('|---|---|---:|---:|---:|---:|');
  console.log(rows.join('\n'));
}

main().catch((error) => {
  console.error(`bench/page.js: ${error.message}`);
  process.exit(1);
});
