#!/usr/bin/env node
// What network.js costs a page before it draws, built two ways: from
// vis-network's modern build with vis-data (as host/build.js builds it), and
// from vis-network's standalone build (its old-browser code and all its
// styles). For each: its bytes (and gzipped), and the time headless Chromium
// takes to evaluate it (parse, compile and run its top level), median of
// several runs, the two builds taking turns in one browser.
//
//     node bench/network-bundle.js [--runs 21]
//
// Prints a Markdown table.

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { bundle } from '../host/build.js';
import { CHROMIUM, ChromiumFlags, median, option } from './support.js';

const Origin = 'http://bench.test';

// host/network/vis.js in place of the modern build: the standalone build
// brings its own styles.
const standalone = {
  name: 'standalone',
  setup(build) {
    build.onResolve({ filter: /^\.\/vis\.js$/ }, () => ({ path: 'vis', namespace: 'standalone' }));
    build.onLoad({ filter: /.*/, namespace: 'standalone' }, () => ({
      contents: "export { DataSet, Network } from 'vis-network/standalone';\n" +
                'export function addStyle() {}\n',
      resolveDir: process.cwd(),
      loader: 'js',
    }));
  },
};

async function main() {
  const runs = Number(option('--runs', '21'));
  const out = 'Graph/network/network.js';
  const scripts = [
    { label: 'vis-network/esnext + vis-data/esnext (built)',
      code: (await bundle('network/main.js', out)).code },
    { label: 'vis-network/standalone',
      code: (await bundle('network/main.js', out, { plugins: [standalone] })).code },
  ];

  const { chromium } = await import('playwright-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tarnwick-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: ChromiumFlags,
  });
  const times = scripts.map(() => []);
  try {
    await context.route(`${Origin}/**`, (route) => route.fulfill({
      contentType: 'text/html', body: '<!DOCTYPE html><title>bench</title>',
    }));
    for (let run = 0; run < runs; ++run) {
      for (const [i, script] of scripts.entries()) {
        const page = await context.newPage();
        await page.goto(`${Origin}/`);
        // A source V8 has not seen, so that no run finds it compiled already.
        const source = `/* run ${run} */\n${script.code}`;
        const result = await page.evaluate((text) => {
          const element = document.createElement('script');
          element.textContent = text;
          let failed = null;
          window.addEventListener('error', (event) => {
            failed = event.message;
          });
          const start = performance.now();
          document.head.append(element);
          return { ms: performance.now() - start, failed, drawn: typeof links.Network };
        }, source);
        await page.close();
        if (result.failed || result.drawn !== 'function') {
          throw new Error(`${script.label}: ${result.failed || 'no links.Network'}`);
        }
        times[i].push(result.ms);
      }
    }
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  console.log('| network.js built from | bytes | gzipped | ' +
              `evaluation in Chromium, median of ${runs} (ms) |`);
  console.log('|---|---:|---:|---:|');
  scripts.forEach((script, i) => {
    const bytes = Buffer.byteLength(script.code);
    const gzipped = zlib.gzipSync(script.code, { level: 9 }).length;
    console.log(`| ${script.label} | ${bytes.toLocaleString('en')} | ` +
                `${gzipped.toLocaleString('en')} | ${median(times[i]).toFixed(1)} |`);
  });
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
