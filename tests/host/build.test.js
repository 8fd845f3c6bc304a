// The served scripts as esbuild bundles them: each sets only the globals its
// entry means to give, and its source map names the modules under host/.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import vm from 'node:vm';

import { bundle } from '../../host/build.js';

// The build needs the npm packages; without them (no npm ci) there is nothing to test.
const esbuild = await import('esbuild').catch(() => null);
const needsPackages = esbuild ? {} : { skip: 'no node_modules/esbuild (npm ci)' };

test('the served jsapi gives the page google and nothing else', needsPackages, async () => {
  const { code, map } = await bundle('jsapi/main.js', 'jsapi');
  assert.match(code, /\/\/# sourceMappingURL=jsapi\.map\n$/);
  assert.deepEqual(JSON.parse(map).sources.sort(),
                   ['host/jsapi/datatable.js', 'host/jsapi/loader.js', 'host/jsapi/main.js',
                    'host/shared/events.js']);
  const loadHandlers = [];
  const window = {
    document: { readyState: 'loading' },
    addEventListener: (name, handler) => loadHandlers.push(handler),
    setTimeout,
    console,
  };
  window.window = window;
  const before = new Set(Object.keys(window));
  vm.runInNewContext(code, window);
  assert.deepEqual(Object.keys(window).filter((key) => !before.has(key)), ['google']);
  const { google } = window;
  let drawn = false;
  google.load('visualization', '1');
  google.setOnLoadCallback(() => {
    drawn = true;
  });
  loadHandlers.forEach((handler) => handler());
  assert.equal(drawn, true);
  const table = new google.visualization.DataTable();
  table.addColumn('string', 'id');
  table.addRow(['00000']);
  assert.equal(table.getValue(0, 0), '00000');
  const source = {};
  let selected = 0;
  google.visualization.events.addListener(source, 'select', () => ++selected);
  google.visualization.events.trigger(source, 'select', {});
  assert.equal(selected, 1);
});
