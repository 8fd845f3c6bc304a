// Separate groups side by side, and the nodes without links in a grid beside
// them, in a block of the frame's proportions. Each group's box goes where it
// rests lowest on the skyline of those placed before it (larger boxes first),
// within a width tried over a range; the grid goes under the groups or to
// their right. Of all the tries, the block that shows the drawing largest
// when fitted into the frame is kept.

const Tries = [0.55, 0.7, 0.85, 1, 1.15, 1.3, 1.5, 1.75, 2, 2.5, 3];

// Places boxes {width, height} (in this order) into a strip `limit` wide; gives
// their top-left corners and the strip's used width and height.
export function skyline(boxes, limit) {
  let line = [{ x: 0, width: Infinity, y: 0 }];
  const corners = [];
  let width = 0;
  let height = 0;
  for (const box of boxes) {
    let best = null;
    for (let i = 0; i < line.length; ++i) {
      const x = line[i].x;
      if (x > 0 && x + box.width > limit) {
        break;
      }
      let y = 0;
      for (let j = i; j < line.length && line[j].x < x + box.width; ++j) {
        y = Math.max(y, line[j].y);
      }
      if (best === null || y + box.height < best.y + box.height - 1e-9) {
        best = { x, y };
      }
    }
    corners.push(best);
    width = Math.max(width, best.x + box.width);
    height = Math.max(height, best.y + box.height);
    const right = best.x + box.width;
    const next = [];
    for (const segment of line) {
      const end = segment.x + segment.width;
      if (end <= best.x || segment.x >= right) {
        next.push(segment);
        continue;
      }
      if (segment.x < best.x) {
        next.push({ x: segment.x, width: best.x - segment.x, y: segment.y });
      }
      if (end > right) {
        next.push({ x: right, width: end - right, y: segment.y });
      }
    }
    next.push({ x: best.x, width: box.width, y: best.y + box.height });
    next.sort((a, b) => a.x - b.x);
    line = next;
  }
  return { corners, width, height };
}

function scaleOf(width, height, aspect) {
  return Math.min(aspect / Math.max(width, 1), 1 / Math.max(height, 1));
}

// The grid of `count` cells, `columns` wide.
function gridSize(count, columns, cell, gap) {
  const rows = Math.ceil(count / columns);
  return { width: columns * (cell.width + gap) - gap, height: rows * (cell.height + gap) - gap };
}

// groups: [{width, height}]; lone: how many nodes have no link; cell: the
// {width, height} of a grid cell, `cellGap` apart; aspect: the frame's width
// over its height; gap: the room after a group, to its right and under it.
// Gives the groups' top-left corners, the grid's corner and columns, and the
// block's width and height.
export function packGroups(groups, lone, cell, aspect, gap, cellGap = gap) {
  const order = groups.map((_, i) => i).sort((a, b) => groups[b].height - groups[a].height ||
                                                       groups[b].width - groups[a].width || a - b);
  const padded = order.map((i) => ({ width: groups[i].width + gap, height: groups[i].height + gap }));
  const area = padded.reduce((sum, box) => sum + box.width * box.height, 0) +
               lone * (cell.width + cellGap) * (cell.height + cellGap);
  const widest = padded.reduce((most, box) => Math.max(most, box.width), 0);
  let best = null;
  const consider = (candidate) => {
    candidate.scale = scaleOf(candidate.width, candidate.height, aspect);
    if (best === null || candidate.scale > best.scale * (1 + 1e-9)) {
      best = candidate;
    }
  };
  for (const factor of Tries) {
    const limit = Math.max(widest, Math.sqrt(area * aspect) * factor);
    const packed = padded.length > 0 ? skyline(padded, limit) : { corners: [], width: 0, height: 0 };
    const corners = new Array(groups.length);
    order.forEach((i, k) => {
      corners[i] = packed.corners[k];
    });
    if (lone === 0) {
      consider({ corners, width: packed.width, height: packed.height, grid: null });
      continue;
    }
    // Under the groups, as wide as they are; or to their right, as tall.
    const under = Math.max(1, Math.floor((Math.max(packed.width, limit) + cellGap) /
                                         (cell.width + cellGap)));
    const grid = gridSize(lone, under, cell, cellGap);
    consider({ corners, width: Math.max(packed.width, grid.width),
               height: packed.height + grid.height, grid: { x: 0, y: packed.height, columns: under } });
    if (packed.height > 0) {
      const rows = Math.max(1, Math.floor((packed.height + cellGap) / (cell.height + cellGap)));
      const columns = Math.ceil(lone / rows);
      const beside = gridSize(lone, columns, cell, cellGap);
      consider({ corners, width: packed.width + beside.width,
                 height: Math.max(packed.height, beside.height),
                 grid: { x: packed.width, y: 0, columns } });
    }
  }
  return best;
}
