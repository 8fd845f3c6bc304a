#!/usr/bin/env node
// Force-directed layout libraries compared on the benchmark's plan shapes, in
// node, through the kit's own layout (groups, start, overlap removal,
// packing) with only the force step swapped: d3-force (the kit's), graphology's
// ForceAtlas2 and ngraph.forcelayout, each from the same ring start, at a few
// step counts, every group drawn by the forces (trees too). For each: the layout's time (median of 5 runs), link
// crossings, overlapping boxes before the overlap pass, and the scale at which
// the whole drawing fits a 1000 x 440 frame (larger shows the nodes larger).
//
//     node bench/layout_compare.js PLAN.lst...    (plans from tarnwick_make_input shape)
import fs from 'node:fs';
import path from 'node:path';
import { performance } from 'node:perf_hooks';

import Graph from 'graphology';
import forceAtlas2 from 'graphology-layout-forceatlas2';
import createGraph from 'ngraph.graph';
import createLayout from 'ngraph.forcelayout';

import { nodeBox } from '../host/layout/boxes.js';
import { boxRadius, forceGroup, linkLengthFor } from '../host/layout/force.js';
import { computeLayout } from '../host/layout/layout.js';
import { eachOverlap } from '../host/layout/overlap.js';
import { linkCrossings, overlappingBoxes } from './quality.js';

const Frame = { width: 1000, height: 440 };
const Steps = (process.env.STEPS || '0,30,60,120,300').split(',').map(Number);

// The plan as the page draws it: the page's row 0 (a dot of radius 1), then the
// plan's nodes with their class's shape, font size 15 and radius 15.
function readPlan(file) {
  const text = new TextDecoder('euc-kr').decode(fs.readFileSync(file));
  const shapes = new Map();
  const nodes = [{ id: '00000', shape: 'dot', label: '', size: 1, fontSize: 15 }];
  const ids = new Map([['00000', 0]]);
  const links = [];
  let section = '';
  for (const line of text.split(/\r?\n/)) {
    if (line.startsWith('#')) {
      section = line.slice(0, 5).toUpperCase();
      continue;
    }
    const fields = line.trim().split(/\s+/);
    if (section === '#CLAS' && fields.length >= 3) {
      shapes.set(fields[0], fields[2]);
    } else if (section === '#NODE' && fields.length >= 3) {
      ids.set(fields[0], nodes.length);
      nodes.push({ id: fields[0], shape: shapes.get(fields[1]) || 'box',
                   label: fields[2].replaceAll('_', ' '), size: 15, fontSize: 15 });
    } else if (section === '#LINK' && fields.length >= 3) {
      links.push([ids.get(fields[0]), ids.get(fields[1])]);
    }
  }
  return { nodes, links };
}

function layoutInput(plan, mode = 'auto') {
  const count = plan.nodes.length;
  const input = { count, ends: Int32Array.from(plan.links.flat()), width: new Float64Array(count),
                  height: new Float64Array(count), dy: new Float64Array(count), frame: Frame, mode };
  plan.nodes.forEach((node, v) => {
    const box = nodeBox({ ...node, shape: node.shape === 'rect' ? 'box' : node.shape });
    input.width[v] = box.width;
    input.height[v] = box.height;
    input.dy[v] = box.dy;
  });
  return input;
}

// A drawing scaled so that its links are as long as the kit wants them: for
// ngraph, which knows nothing of the boxes' sizes. d3-force and ForceAtlas2
// are given the boxes' radii in pixels, and draw in pixels.
function* scaledToLinks(engine, graph, nodes, boxes, positions, steps) {
  yield* engine(graph, nodes, boxes, positions, steps);
  const lengths = [];
  for (const v of nodes) {
    for (let k = graph.offsets[v]; k < graph.offsets[v + 1]; ++k) {
      const w = graph.targets[k];
      lengths.push(Math.hypot(positions[2 * v] - positions[2 * w], positions[2 * v + 1] - positions[2 * w + 1]));
    }
  }
  lengths.sort((a, b) => a - b);
  const scale = linkLengthFor(boxes, nodes) / (lengths[Math.floor(lengths.length / 2)] || 1);
  for (const v of nodes) {
    positions[2 * v] *= scale;
    positions[2 * v + 1] *= scale;
  }
}

// The force step of each library, from the positions given, as a generator.
const Engines = {
  'd3-force': forceGroup,
  *forceatlas2(graph, nodes, boxes, positions, steps) {
    const g = new Graph({ type: 'undirected' });
    for (const v of nodes) {
      g.addNode(v, { x: positions[2 * v], y: positions[2 * v + 1], size: boxRadius(boxes, v) });
    }
    for (const v of nodes) {
      for (let k = graph.offsets[v]; k < graph.offsets[v + 1]; ++k) {
        if (v < graph.targets[k]) {
          g.addEdge(v, graph.targets[k]);
        }
      }
    }
    const settings = { ...forceAtlas2.inferSettings(g), adjustSizes: true,
                       barnesHutOptimize: nodes.length > 100 };
    forceAtlas2.assign(g, { iterations: steps, settings });
    g.forEachNode((v, { x, y }) => {
      positions[2 * v] = x;
      positions[2 * v + 1] = y;
    });
    yield;
  },
  *ngraph(graph, nodes, boxes, positions, steps) {
    const g = createGraph();
    for (const v of nodes) {
      g.addNode(v);
    }
    let length = 0;
    for (const v of nodes) {
      length += 2 * boxRadius(boxes, v) / nodes.length;
      for (let k = graph.offsets[v]; k < graph.offsets[v + 1]; ++k) {
        if (v < graph.targets[k]) {
          g.addLink(v, graph.targets[k]);
        }
      }
    }
    const layout = createLayout(g, { springLength: length + 30, gravity: -12 * length, theta: 0.8,
                                     timeStep: 0.5, dragCoefficient: 0.9 });
    for (const v of nodes) {
      layout.setNodePosition(v, positions[2 * v], positions[2 * v + 1]);
    }
    for (let i = 0; i < steps; ++i) {
      layout.step();
    }
    for (const v of nodes) {
      const p = layout.getNodePosition(v);
      positions[2 * v] = p.x;
      positions[2 * v + 1] = p.y;
    }
    yield;
  },
};

function measureDrawing(plan, input, positions) {
  const boxes = plan.nodes.map((_, v) => ({ x: positions[2 * v], y: positions[2 * v + 1] + input.dy[v],
                                            width: input.width[v], height: input.height[v] }));
  const points = plan.nodes.map((_, v) => ({ x: positions[2 * v], y: positions[2 * v + 1] }));
  let left = Infinity;
  let right = -Infinity;
  let top = Infinity;
  let bottom = -Infinity;
  for (const b of boxes) {
    left = Math.min(left, b.x - b.width / 2);
    right = Math.max(right, b.x + b.width / 2);
    top = Math.min(top, b.y - b.height / 2);
    bottom = Math.max(bottom, b.y + b.height / 2);
  }
  return {
    overlaps: overlappingBoxes(boxes),
    crossings: linkCrossings(points, plan.links),
    scale: Math.min(Frame.width / (right - left), Frame.height / (bottom - top)),
  };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Overlapping boxes as the force step leaves them, before the overlap pass.
function rawOverlaps(input, engine, steps) {
  let pairs = 0;
  const counting = function* (graph, nodes, boxes, positions, n) {
    yield* engine(graph, nodes, boxes, positions, n);
    eachOverlap(nodes, positions, boxes, 0, () => {
      ++pairs;
    });
  };
  computeLayout(input, { steps, force: counting });
  return pairs;
}

function main() {
  const plans = process.argv.slice(2);
  const rows = [];
  for (const file of plans) {
    const plan = readPlan(file);
    // Every group through the forces, trees too.
    const input = layoutInput(plan, 'force');
    for (const [name, unscaled] of Object.entries(Engines)) {
      const engine = name === 'ngraph' ? (...args) => scaledToLinks(unscaled, ...args) : unscaled;
      for (const steps of Steps.filter((n) => n > 0 || name === 'd3-force')) {
        const times = [];
        let result = null;
        for (let run = 0; run < 5; ++run) {
          const started = performance.now();
          result = computeLayout(input, { steps, force: engine });
          times.push(performance.now() - started);
        }
        const figures = measureDrawing(plan, input, result.positions);
        rows.push(`| ${path.basename(file, '.lst')} | ${name} | ${steps} | ${median(times).toFixed(0)} ` +
                  `| ${rawOverlaps(input, engine, steps)} | ${figures.overlaps} ` +
                  `| ${figures.crossings} | ${figures.scale.toFixed(3)} |`);
        console.error(rows.at(-1));
      }
    }
  }
  console.log('| plan | library | steps | layout, median of 5 (ms) | overlapping boxes after the forces ' +
              '| after the overlap pass | link crossings | fitted scale in 1000 x 440 |');
  console.log('|---|---|---:|---:|---:|---:|---:|---:|');
  console.log(rows.join('\n'));
}

main();
