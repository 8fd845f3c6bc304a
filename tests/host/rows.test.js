// The data a page hands to draw, read into one object per row.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { DataTable } from '../../host/jsapi/datatable.js';
import { isData, readRows } from '../../host/network/rows.js';

test('a DataTable is read by column label, one object per row, empty cells left out', () => {
  const table = new DataTable();
  ['id', 'group', 'text'].forEach((label) => table.addColumn('string', label));
  table.addRow(['p1', 'person', '']);
  table.addRow(['p2', null, 'Two']);
  assert.deepEqual(readRows(table, 'node'),
                   [{ id: 'p1', group: 'person', text: '' }, { id: 'p2', text: 'Two' }]);
  assert.deepEqual(readRows([{ id: 1 }], 'node'), [{ id: 1 }]);
  assert.deepEqual(readRows(undefined, 'link'), []);
  assert.throws(() => readRows('p1', 'node'), /the nodes must be a DataTable or an array/);
  assert.throws(() => readRows([1], 'link'), /link 0 is not an object/);
});

test('rows are copies: what the page changes later is not drawn', () => {
  const given = [{ id: 'a', text: 'A' }];
  const rows = readRows(given, 'node');
  given[0].text = 'changed';
  assert.equal(rows[0].text, 'A');
});

test('draw tells its data from its options', () => {
  const table = new DataTable();
  const cases = [[table, true], [[], true], [[{ id: 'a' }], true], [{ width: 500 }, false],
                 [{ getValue() {} }, false], [null, false], ['rows', false]];
  for (const [data, expected] of cases) {
    assert.equal(isData(data), expected, JSON.stringify(data));
  }
});
