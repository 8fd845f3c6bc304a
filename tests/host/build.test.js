// The build of the served scripts: each bundles its modules into one function,
// and the page sees only the globals the script is meant to give.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const vm = require('node:vm');

const { bundle, collect } = require('../../host/build.js');

test('an entry\'s modules are collected once each, by their path under host/', () => {
  assert.deepEqual([...collect('jsapi/main.js').keys()].sort(),
                   ['jsapi/datatable.js', 'jsapi/loader.js', 'jsapi/main.js', 'shared/events.js']);
  assert.deepEqual([...collect('network/main.js').keys()].sort(),
                   ['network/arrows.js', 'network/layout.js', 'network/main.js',
                    'network/mapping.js', 'network/network.js', 'network/pictures.js',
                    'network/rows.js', 'shared/events.js']);
});

test('the served jsapi gives the page google.load, setOnLoadCallback and the API', () => {
  const loadHandlers = [];
  const window = {
    document: { readyState: 'loading' },
    addEventListener: (name, handler) => loadHandlers.push(handler),
    setTimeout,
    console,
  };
  window.window = window;
  vm.runInNewContext(bundle('jsapi/main.js'), window);
  assert.deepEqual(Object.keys(window).filter((key) => !['document', 'addEventListener',
                                                         'setTimeout', 'console', 'window']
      .includes(key)), ['google']);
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
