// The visualization API's DataTable.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { DataTable } from '../../host/jsapi/datatable.js';

function tableOf(...types) {
  const table = new DataTable();
  types.forEach((type, i) => table.addColumn(type, `c${i}`, `id${i}`));
  return table;
}

test('columns are typed, labelled and numbered in order', () => {
  const table = new DataTable();
  assert.equal(table.addColumn('string', 'id'), 0);
  assert.equal(table.addColumn({ type: 'number', label: 'size', id: 'n' }), 1);
  assert.equal(table.addColumn('boolean'), 2);
  assert.equal(table.getNumberOfColumns(), 3);
  assert.deepEqual([0, 1, 2].map((c) => [table.getColumnType(c), table.getColumnLabel(c),
                                         table.getColumnId(c)]),
                   [['string', 'id', ''], ['number', 'size', 'n'], ['boolean', '', '']]);
  assert.throws(() => table.addColumn('text', 'x'), /unknown column type "text"/);
});

test('a row of the right cells is kept as given; null and undefined are empty cells', () => {
  const table = tableOf('string', 'number', 'boolean', 'date', 'timeofday');
  const day = new Date(2017, 2, 8);
  assert.equal(table.addRow(['a', 1.5, true, day, [12, 30, 0]]), 0);
  assert.equal(table.addRow([null, undefined, { v: false, f: 'no' }, null, [1, 2, 3, 4]]), 1);
  assert.equal(table.addRow(), 2);
  assert.equal(table.getNumberOfRows(), 3);
  assert.deepEqual([0, 1, 2, 3, 4].map((c) => table.getValue(0, c)),
                   ['a', 1.5, true, day, [12, 30, 0]]);
  assert.deepEqual([0, 1, 2, 3, 4].map((c) => table.getValue(1, c)),
                   [null, null, false, null, [1, 2, 3, 4]]);
  assert.deepEqual([0, 1, 2, 3, 4].map((c) => table.getValue(2, c)),
                   [null, null, null, null, null]);
});

test('a row of the wrong length or with a cell of the wrong type is refused, and not added', () => {
  const cases = [
    [['a'], /row 0 has 1 cells, but the table has 3 columns/],
    [['a', 1, true, 'x'], /row 0 has 4 cells/],
    [[1, 1, true], /row 0, column 0 \('c0'\): number 1 is not a string/],
    [['a', '1', true], /column 1 \('c1'\): "1" is not a number/],
    [['a', 1, 'true'], /column 2 \('c2'\): "true" is not a boolean/],
    ['a,1,true', /row 0 must be an array of cells/],
  ];
  for (const [row, message] of cases) {
    const table = tableOf('string', 'number', 'boolean');
    assert.throws(() => table.addRow(row), message, JSON.stringify(row));
    assert.equal(table.getNumberOfRows(), 0);
  }
  const dates = tableOf('date', 'timeofday');
  assert.throws(() => dates.addRow(['2017-03-08', null]), /is not a date/);
  assert.throws(() => dates.addRow([null, [12, 30]]), /is not a timeofday/);
});

test('addRows adds an array of rows, or empty rows, all or none', () => {
  const table = tableOf('string', 'number');
  assert.equal(table.addRows([['a', 1], ['b', 2]]), 1);
  assert.equal(table.addRows(2), 3);
  assert.deepEqual([table.getValue(1, 0), table.getValue(3, 1)], ['b', null]);
  assert.throws(() => table.addRows([['c', 3], ['d', 'four']]), /row 5, column 1/);
  assert.equal(table.getNumberOfRows(), 4);
  assert.throws(() => table.addRows(-1), /not a number of rows/);
  assert.throws(() => table.addRows('two'), /give an array of rows or a number/);
});

test('asking for a row or column that is not there is an error', () => {
  const table = tableOf('string');
  table.addRow(['a']);
  assert.throws(() => table.getValue(1, 0), /row 1 is not in the table, which has 1 rows/);
  assert.throws(() => table.getValue(0, 1), /column 1 is not in the table/);
  assert.throws(() => table.getValue(-1, 0), /row -1/);
  assert.throws(() => table.getColumnLabel('0'), /getColumnLabel: column "0"/);
  assert.throws(() => table.getColumnType(2), /getColumnType/);
});

test('a column added later gives the rows an empty cell', () => {
  const table = tableOf('string');
  table.addRow(['a']);
  table.addColumn('number', 'n');
  assert.equal(table.getValue(0, 1), null);
  table.addRow(['b', 2]);
  assert.equal(table.getValue(1, 1), 2);
});
