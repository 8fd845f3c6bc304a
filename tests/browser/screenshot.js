// Draws the README screenshot: the program turns a bundled example plan into
// its page, and headless Chromium shows that page as a user sees it, with the
// built script host served by its own serve.py and the example pictures of the
// kit. The first node with a picture of its own is selected, so the info box
// under the graph shows too.
//
//     node tests/browser/screenshot.js --binary build/default/tarnwick \
//         --kit build/default/host [--plan examples/food.lst] [--out FILE]
//
// FILE defaults to build/screenshot.png; --out docs/screenshot.png redraws the
// README's picture.

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import * as harness from './harness.js';

const ROOT = fileURLToPath(new URL('../..', import.meta.url));

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

async function main() {
  harness.stopUnlessReady();
  const binary = harness.argument('--binary');
  const planPath = path.resolve(option('--plan', path.join(ROOT, 'examples', 'food.lst')));
  const out = path.resolve(option('--out', path.join(ROOT, 'build', 'screenshot.png')));
  const name = path.basename(planPath, '.lst');

  const program = harness.runProgram(binary, name, fs.readFileSync(planPath));
  if (program.status !== 0) {
    throw new Error(`the program failed on ${planPath}:\n${program.stdout}`);
  }
  const browser = await harness.launchBrowser({ width: 900, height: 720 });
  const server = await harness.startServer();
  try {
    const { page, problems } = await harness.openPage(browser, program.page,
                                                       { server, pictures: harness.fromKit });
    await page.evaluate(() => {
      for (let row = 1; row < nodesTable.getNumberOfRows(); ++row) {
        if (!/\/VR\/style\/noimage\.png$/.test(nodesTable.getValue(row, 5))) {
          network.setSelection([{ row }]);
          google.visualization.events.trigger(network, 'select', {});
          return;
        }
      }
    });
    await page.waitForFunction(() => [...document.images].every((img) => img.complete));
    // vis-network draws on a canvas: give it a frame after the selection.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    if (problems.length > 0) {
      throw new Error(`the page had problems:\n${problems.join('\n')}`);
    }
    fs.mkdirSync(path.dirname(out), { recursive: true });
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.screenshot({ path: out, fullPage: true });
    console.log(`wrote ${out}`);
  } finally {
    await server.stop();
    await browser.close();
    fs.rmSync(program.dir, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
