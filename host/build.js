#!/usr/bin/env node
// Builds the script host: a folder meant to be a web server's document root.
//
//     node host/build.js [--out DIR] [--if-needed]
//
// DIR (default build/host under the repository) receives
//   jsapi                      the loader and the visualization API
//   Graph/network/network.js   vis-network's standalone build, then links.Network
//   VR/style/noimage.png       the placeholder picture, and the example pictures
//   serve.py, README.txt       the command that serves the folder, and how
// The modules under host/ are CommonJS files (node's tests load them as they
// are); each served script wraps its modules in one function with a small
// require, so the page sees only the globals the scripts are meant to give.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const HOST = __dirname;
const ROOT = path.resolve(HOST, '..');

const Scripts = [
  { out: 'jsapi', entry: 'jsapi/main.js' },
  { out: 'Graph/network/network.js', entry: 'network/main.js',
    before: 'vis-network/standalone/umd/vis-network.min.js' },
];
const Static = path.join(HOST, 'static');
const Copied = ['serve.py', 'README.txt'];

function option(name) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : null;
}

const requirePattern = /\brequire\((['"])(\.{1,2}\/[^'"]+)\1\)/g;

// The entry's modules in the order they are first required, keyed by their
// path under host/.
function collect(entry, found = new Map()) {
  if (found.has(entry)) {
    return found;
  }
  const source = fs.readFileSync(path.join(HOST, entry), 'utf8');
  found.set(entry, null);
  const rewritten = source.replace(requirePattern, (_, quote, request) => {
    const key = path.posix.normalize(path.posix.join(path.posix.dirname(entry), request));
    collect(key, found);
    return `require(${quote}${key}${quote})`;
  });
  found.set(entry, rewritten);
  return found;
}

function bundle(entry) {
  const modules = collect(entry);
  const lines = [
    `// Tarnwick script host: built by host/build.js from host/${entry} and its modules.`,
    '(function () {',
    '  \'use strict\';',
    '  const definitions = new Map();',
    '  const loaded = new Map();',
    '  function require(key) {',
    '    if (!loaded.has(key)) {',
    '      const module = { exports: {} };',
    '      loaded.set(key, module);',
    '      definitions.get(key)(module, module.exports, require);',
    '    }',
    '    return loaded.get(key).exports;',
    '  }',
  ];
  for (const [key, source] of modules) {
    lines.push(`  // ---- host/${key}`,
               `  definitions.set('${key}', function (module, exports, require) {`,
               source.trimEnd(), '  });');
  }
  lines.push(`  require('${entry}');`, '})();', '');
  return lines.join('\n');
}

function filesUnder(dir) {
  return fs.readdirSync(dir, { withFileTypes: true, recursive: true })
      .filter((entry) => entry.isFile())
      .map((entry) => path.join(entry.parentPath || entry.path, entry.name));
}

function inputs() {
  return [...filesUnder(HOST), path.join(ROOT, 'package-lock.json')];
}

function upToDate(out) {
  const stamp = path.join(out, 'Graph', 'network', 'network.js');
  if (!fs.existsSync(stamp) || !fs.existsSync(path.join(out, 'jsapi'))) {
    return false;
  }
  const built = fs.statSync(stamp).mtimeMs;
  return inputs().every((file) => fs.statSync(file).mtimeMs <= built);
}

function build(out) {
  // Only a folder that this script wrote (or an empty one) is emptied first.
  if (fs.existsSync(out) && fs.readdirSync(out).length > 0 &&
      !fs.existsSync(path.join(out, 'serve.py'))) {
    throw new Error(`${out} exists and is not a script host folder; not touching it`);
  }
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  fs.cpSync(Static, out, { recursive: true });
  for (const name of Copied) {
    fs.copyFileSync(path.join(HOST, name), path.join(out, name));
  }
  for (const script of Scripts) {
    const target = path.join(out, script.out);
    fs.mkdirSync(path.dirname(target), { recursive: true });
    const parts = [];
    if (script.before) {
      parts.push(fs.readFileSync(require.resolve(script.before, { paths: [ROOT] }), 'utf8'),
                 '\n');
    }
    parts.push(bundle(script.entry));
    fs.writeFileSync(target, parts.join(''));
  }
}

function main() {
  const out = path.resolve(option('--out') || path.join(ROOT, 'build', 'host'));
  if (process.argv.includes('--if-needed') && upToDate(out)) {
    console.log(`script host up to date: ${out}`);
    return;
  }
  build(out);
  console.log(`script host written to ${out}`);
}

if (require.main === module) {
  try {
    main();
  } catch (error) {
    console.error(`build:host: ${error.message}`);
    process.exit(1);
  }
}

module.exports = { bundle, collect };
