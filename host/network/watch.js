import { alignedToFrame } from './turn.js';

const RefitEvery = 250;  // ms, while the nodes move

// A guard for graphs whose springs never quite come to rest.
const MostSteps = 1500;

// Calls onSettled once, when the layout first comes to rest, after fitting it
// into the frame. Until then the view follows the moving graph, unless the
// user has zoomed or panned. Gives a function that stops the watching.
function watchLayout(graph, onSettled) {
  let settled = false;
  let userMoved = false;
  let steps = 0;
  graph.on('afterDrawing', () => {
    if (!settled && ++steps === MostSteps) {
      graph.stopSimulation();
    }
  });
  const refit = setInterval(() => {
    if (!settled && !userMoved) {
      graph.fit({ animation: false });
    }
  }, RefitEvery);
  const userMoves = () => {
    userMoved = true;
  };
  graph.on('zoom', userMoves);
  graph.on('dragStart', (event) => {
    if (event.nodes.length === 0) {
      userMoves();
    }
  });
  graph.once('stabilized', () => {
    settled = true;
    clearInterval(refit);
    if (!userMoved) {
      const frame = graph.body.container.getBoundingClientRect();
      const turned = alignedToFrame(graph.getPositions(), frame.width, frame.height);
      for (const [id, p] of Object.entries(turned || {})) {
        graph.moveNode(id, p.x, p.y);
      }
      graph.fit({ animation: false });
    }
    onSettled();
  });
  return () => clearInterval(refit);
}

export { watchLayout };
