#!/usr/bin/env node
// The drawn page's speed in headless Chromium, with the script host served by
// its own serve.py: for a plan of 1,000 nodes and 1,000 links (the full-capacity
// plan of tarnwick_make_input) and one of 100 nodes, the time from navigation
// until the layout has settled and been fitted into the frame, and the time
// from pressing the mouse on a node until #info shows that node.
//
//     node bench/page.js [--binary build/default/tarnwick] [--kit build/default/host]
//                        [--make-input build/bench/bench/tarnwick_make_input] [--runs 5]
//                        [--standalone]
//
// Each run opens the page from disk in a fresh browser. Prints a Markdown table.
// With --standalone the pages carry the script host (tarnwick --standalone) and
// are opened with every request refused, no server running.

import childProcess from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import url from 'node:url';

const ROOT = url.fileURLToPath(new URL('..', import.meta.url));
const CHROMIUM = '/usr/bin/chromium';
const ChromiumFlags = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic',
                       '--no-first-run', '--disable-background-networking',
                       '--disable-component-update', '--disable-sync'];

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

function run(command, args, cwd) {
  const result = childProcess.spawnSync(command, args, { cwd, encoding: 'utf8' });
  if (result.status !== 0) {
    throw new Error(`${command} ${args.join(' ')} failed:\n${result.stdout}${result.stderr}`);
  }
}

// Starts the kit's serve.py on the port the page names; resolves once it listens.
function serve(kit, port) {
  const server = childProcess.spawn('python3', [path.join(kit, 'serve.py'), String(port)],
                                    { stdio: ['ignore', 'pipe', 'pipe'] });
  return new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', (data) => {
      said += data;
      if (said.includes('Ctrl-C')) {
        resolve(server);
      }
    });
    server.stderr.on('data', (data) => {
      said += data;
    });
    server.on('exit', () => reject(new Error(`serve.py ended: ${said}`)));
  });
}

async function measure(pagePath, viewport, offline) {
  const { chromium } = await import('playwright-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnwick-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: ChromiumFlags, viewport,
  });
  try {
    const page = await context.newPage();
    if (offline) {
      const pageUrl = url.pathToFileURL(pagePath).href;
      await page.route('**/*', (route) => (route.request().url() === pageUrl
          ? route.continue() : route.abort('internetdisconnected')));
    }
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(url.pathToFileURL(pagePath).href, { waitUntil: 'load' });
    // Timed in the page from the start of navigation, to the frame in which the
    // network reports its layout settled (it fits the view first).
    const settled = await page.evaluate(() => new Promise((resolve) => {
      const check = () => (window.network && network.layoutSettled
          ? resolve(performance.now()) : requestAnimationFrame(check));
      check();
    }));
    // A node linked to others, clicked where it stands on the screen.
    const target = await page.evaluate(() => {
      const graph = network.visNetwork;
      const row = nodesTable.getNumberOfRows() - 1;
      // The plan's ten headings push the graph below the first screen.
      document.getElementById('mynetwork').scrollIntoView();
      const dom = graph.canvasToDOM(graph.getPositions([row])[row]);
      const frame = document.querySelector('#mynetwork canvas').getBoundingClientRect();
      const info = document.getElementById('info');
      window.benchClick = { row, label: nodesTable.getValue(row, 2) };
      document.getElementById('mynetwork').addEventListener('pointerdown', () => {
        window.benchClick.down = performance.now();
      }, { capture: true });
      new MutationObserver(() => {
        if (window.benchClick.shown === undefined) {
          window.benchClick.shown = performance.now();
        }
      }).observe(info, { childList: true, subtree: true });
      return { x: frame.left + dom.x, y: frame.top + dom.y };
    });
    await page.mouse.click(target.x, target.y);
    await page.waitForFunction(() => window.benchClick.shown !== undefined, null,
                               { timeout: 10000 });
    const click = await page.evaluate(() => ({
      ms: window.benchClick.shown - window.benchClick.down,
      right: document.querySelector('#info a').textContent === window.benchClick.label,
      selected: network.getSelection()[0].row === window.benchClick.row,
    }));
    if (!click.right || !click.selected || errors.length > 0) {
      throw new Error(`the click did not show its node (${JSON.stringify(click)}) ` +
                      `or the page failed: ${errors.join('; ')}`);
    }
    // The page draws in its load handler: the graph is on screen, moving, from then on.
    const drawn = await page.evaluate(
        () => performance.getEntriesByType('navigation')[0].loadEventEnd);
    return { drawn, settled, click: click.ms };
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  const binary = path.resolve(option('--binary', path.join(ROOT, 'build', 'default', 'tarnwick')));
  const kit = path.resolve(option('--kit', path.join(ROOT, 'build', 'default', 'host')));
  const makeInput = path.resolve(option('--make-input',
      path.join(ROOT, 'build', 'bench', 'bench', 'tarnwick_make_input')));
  const runs = Number(option('--runs', '5'));
  const standalone = process.argv.includes('--standalone');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnwick-page-bench-'));
  const plans = [['plan1000', []], ['plan100', ['100']]];
  const rows = [];
  let server = null;
  try {
    for (const [name, size] of plans) {
      run(makeInput, ['plan', `${name}.lst`, ...size], work);
      run(binary, [...(standalone ? ['--standalone'] : []), `${name}.lst`], work);
    }
    if (!standalone) {
      const page = fs.readFileSync(path.join(work, 'plan100.htm'), 'utf8');
      const host = /src="http:\/\/([^/"]+)\/Graph\/network\/network\.js"/.exec(page)[1];
      const port = /^(localhost|127\.0\.0\.1):(\d+)$/.exec(host);
      if (!port) {
        throw new Error(`the pages name the script host ${host}; build for localhost:PORT to bench`);
      }
      server = await serve(kit, Number(port[2]));
    }
    for (const [name] of plans) {
      const drawn = [];
      const settled = [];
      const clicks = [];
      for (let i = 0; i < runs; ++i) {
        const figures = await measure(path.join(work, `${name}.htm`),
                                      { width: 1000, height: 760 }, standalone);
        drawn.push(figures.drawn);
        settled.push(figures.settled);
        clicks.push(figures.click);
        console.error(`${name} run ${i + 1}: drawn ${figures.drawn.toFixed(0)} ms, ` +
                      `settled ${figures.settled.toFixed(0)} ms, ` +
                      `click to #info ${figures.click.toFixed(1)} ms`);
      }
      const size = fs.statSync(path.join(work, `${name}.htm`)).size;
      rows.push(`| ${name === 'plan1000' ? '1,000 nodes, 1,000 links' : '100 nodes, 100 links'} ` +
                `| ${(size / 1024).toFixed(0)} | ${median(drawn).toFixed(0)} ` +
                `| ${median(settled).toFixed(0)} | ${Math.max(...settled).toFixed(0)} ` +
                `| ${median(clicks).toFixed(1)} | ${Math.max(...clicks).toFixed(1)} |`);
    }
  } finally {
    if (server) {
      server.kill();
    }
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(`${runs} runs each, headless Chromium ${CHROMIUM}, page opened from disk` +
              (standalone ? ', carrying the script host, every request refused\n'
                          : ', scripts from serve.py\n'));
  console.log('| plan | page (KiB) | navigation to first drawing, median (ms) ' +
              '| navigation to settled and fitted, median (ms) | worst (ms) ' +
              '| click to #info, median (ms) | worst (ms) |');
  console.log('|---|---:|---:|---:|---:|---:|---:|');
  console.log(rows.join('\n'));
}

main().catch((error) => {
  console.error(`bench/page.js: ${error.message}`);
  process.exit(1);
});
