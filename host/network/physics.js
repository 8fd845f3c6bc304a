// vis-network's physics, tuned so that a plan of a thousand nodes settles
// within a few seconds.

const Repulsion = 2500;
const CentralGravity = 0.3;

// The radius of the disc in which the nodes' repulsion and the pull to the
// centre balance.
function balanceRadius(nodeCount) {
  return Math.sqrt(Repulsion * Math.max(nodeCount, 1) / CentralGravity);
}

// frameSize: the smaller side of the frame in pixels. The layout counts as
// settled once no node moves by more than about half a pixel per step on the
// screen, at the scale that fits the whole disc into the frame.
function physicsFor(nodeCount, frameSize, options) {
  const linkLength = Number((options.links || {}).length) || 100;
  const large = nodeCount > 300;
  const scale = Math.min(1, Math.max(frameSize, 100) / (2 * balanceRadius(nodeCount)));
  return {
    enabled: true,
    solver: 'barnesHut',
    barnesHut: {
      // Coarser sums of the far nodes' repulsion keep a step of a big graph cheap.
      theta: large ? 1.0 : 0.5,
      gravitationalConstant: -Repulsion,
      centralGravity: CentralGravity,
      springLength: linkLength,
      springConstant: 0.04,
      damping: large ? 0.4 : 0.25,
      avoidOverlap: 0.1,
    },
    maxVelocity: 50,
    minVelocity: Math.min(10, Math.max(0.75, 0.5 / scale)),
    timestep: 0.5,
    adaptiveTimestep: !large,
    // stabilize: true settles the layout before showing it; false shows it move.
    stabilization: { enabled: options.stabilize === true, iterations: 1000, fit: true },
  };
}

export { balanceRadius, physicsFor };
