// The visualization API's DataTable: typed columns and rows of cells. A row
// of the wrong length or a cell of the wrong type is refused with an error
// that names the row, the column and the value, and nothing is added.
const CellChecks = {
  string: (v) => typeof v === 'string',
  number: (v) => typeof v === 'number',
  boolean: (v) => typeof v === 'boolean',
  date: (v) => v instanceof Date,
  datetime: (v) => v instanceof Date,
  timeofday: (v) => Array.isArray(v) && (v.length === 3 || v.length === 4) &&
                    v.every((part) => Number.isInteger(part)),
};

function describe(value) {
  if (typeof value === 'string') {
    return JSON.stringify(value);
  }
  if (Array.isArray(value)) {
    return `[${value.map(describe).join(', ')}]`;
  }
  return `${typeof value} ${String(value)}`;
}

function describeIndex(index) {
  return Number.isInteger(index) ? String(index) : describe(index);
}

// A cell is a value or an object {v: value, f: formatted text}.
function valueOf(cell) {
  const wrapped = cell !== null && typeof cell === 'object' && !Array.isArray(cell) &&
                  !(cell instanceof Date);
  const value = wrapped ? cell.v : cell;
  return value === undefined ? null : value;
}

class DataTable {
  constructor() {
    this.columns = [];
    this.rows = [];
  }

  // addColumn(type, label, id) or addColumn({type, label, id}); gives the new index.
  addColumn(type, label, id) {
    if (type !== null && typeof type === 'object') {
      ({ type, label, id } = type);
    }
    if (!Object.hasOwn(CellChecks, type)) {
      throw new Error(`addColumn: unknown column type ${describe(type)}; the types are ` +
                      `${Object.keys(CellChecks).join(', ')}`);
    }
    this.columns.push({ type, label: label == null ? '' : String(label),
                        id: id == null ? '' : String(id) });
    for (const row of this.rows) {
      row.push(null);
    }
    return this.columns.length - 1;
  }

  checkedRow(cells, rowIndex) {
    if (cells === undefined || cells === null) {
      return this.columns.map(() => null);
    }
    if (!Array.isArray(cells)) {
      throw new Error(`addRow: row ${rowIndex} must be an array of cells, not ${describe(cells)}`);
    }
    if (cells.length !== this.columns.length) {
      throw new Error(`addRow: row ${rowIndex} has ${cells.length} cells, but the table has ` +
                      `${this.columns.length} columns`);
    }
    return cells.map((cell, c) => {
      const value = valueOf(cell);
      const { type, label } = this.columns[c];
      if (value !== null && !CellChecks[type](value)) {
        throw new Error(`addRow: row ${rowIndex}, column ${c} ('${label}'): ${describe(value)} ` +
                        `is not a ${type}`);
      }
      return value;
    });
  }

  addRow(cells) {
    this.rows.push(this.checkedRow(cells, this.rows.length));
    return this.rows.length - 1;
  }

  // An array of rows, or a number of empty rows; all are checked before any is added.
  addRows(rows) {
    let list = rows;
    if (typeof rows === 'number') {
      if (!Number.isInteger(rows) || rows < 0) {
        throw new Error(`addRows: ${describe(rows)} is not a number of rows`);
      }
      list = Array.from({ length: rows }, () => null);
    } else if (!Array.isArray(rows)) {
      throw new Error(`addRows: give an array of rows or a number, not ${describe(rows)}`);
    }
    const checked = list.map((cells, i) => this.checkedRow(cells, this.rows.length + i));
    this.rows.push(...checked);
    return this.rows.length - 1;
  }

  getNumberOfRows() {
    return this.rows.length;
  }

  getNumberOfColumns() {
    return this.columns.length;
  }

  column(index, caller) {
    if (!Number.isInteger(index) || index < 0 || index >= this.columns.length) {
      throw new Error(`${caller}: column ${describeIndex(index)} is not in the table, which has ` +
                      `${this.columns.length} columns`);
    }
    return this.columns[index];
  }

  getValue(row, column) {
    if (!Number.isInteger(row) || row < 0 || row >= this.rows.length) {
      throw new Error(`getValue: row ${describeIndex(row)} is not in the table, which has ` +
                      `${this.rows.length} rows`);
    }
    this.column(column, 'getValue');
    return this.rows[row][column];
  }

  getColumnLabel(column) {
    return this.column(column, 'getColumnLabel').label;
  }

  getColumnId(column) {
    return this.column(column, 'getColumnId').id;
  }

  getColumnType(column) {
    return this.column(column, 'getColumnType').type;
  }
}

export { DataTable };
