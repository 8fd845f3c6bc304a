// The data a page hands to draw: a DataTable, read by column label into one
// object per row, or an array of plain objects. An empty cell is left out.
function isDataTable(data) {
  return data !== null && typeof data === 'object' &&
         ['getNumberOfRows', 'getNumberOfColumns', 'getColumnLabel', 'getValue']
             .every((name) => typeof data[name] === 'function');
}

function isData(data) {
  return Array.isArray(data) || isDataTable(data);
}

function readRows(data, what) {
  if (data === undefined || data === null) {
    return [];
  }
  if (Array.isArray(data)) {
    return data.map((row, i) => {
      if (row === null || typeof row !== 'object') {
        throw new TypeError(`links.Network: ${what} ${i} is not an object`);
      }
      return { ...row };
    });
  }
  if (!isDataTable(data)) {
    throw new TypeError(`links.Network: the ${what}s must be a DataTable or an array of objects`);
  }
  const labels = [];
  for (let c = 0; c < data.getNumberOfColumns(); ++c) {
    labels.push(data.getColumnLabel(c));
  }
  const rows = [];
  for (let r = 0; r < data.getNumberOfRows(); ++r) {
    const row = {};
    labels.forEach((label, c) => {
      const value = data.getValue(r, c);
      if (value !== null && value !== undefined && !Object.hasOwn(row, label)) {
        row[label] = value;
      }
    });
    rows.push(row);
  }
  return rows;
}

export { isData, readRows };
