// Pictures of image nodes. vis-network reports each picture it cannot load as
// a console error; so a node first shows the placeholder, its own picture is
// tried here, and the node takes it once it has loaded. A picture that cannot
// be loaded leaves the placeholder in its place, and so does one of a few
// pixels: vis-network's scaled copies of it would be empty, and drawing from
// an empty canvas throws.
const SmallestSide = 16;

// Takes the pictures out of the nodes (each node then shows the placeholder) and
// gives {node id -> picture address} for loadPictures.
function holdPictures(nodes, placeholder) {
  const held = new Map();
  for (const node of nodes) {
    if (node.shape === 'image' && node.image !== placeholder) {
      held.set(node.id, node.image);
      node.image = placeholder;
    }
  }
  return held;
}

// Loads each held picture; the nodes whose pictures have loaded are updated
// together, once per animation frame. Gives a function that stops the updates.
function loadPictures(held, window, update) {
  let stopped = false;
  let loaded = [];
  let frame = 0;
  const flush = () => {
    frame = 0;
    if (!stopped && loaded.length > 0) {
      update(loaded);
      loaded = [];
    }
  };
  for (const [id, address] of held) {
    const picture = new window.Image();
    picture.onload = () => {
      if (picture.naturalWidth < SmallestSide || picture.naturalHeight < SmallestSide) {
        return;
      }
      loaded.push({ id, image: address });
      if (frame === 0) {
        frame = window.requestAnimationFrame(flush);
      }
    };
    picture.src = address;
  }
  return () => {
    stopped = true;
  };
}

export { holdPictures, loadPictures };
