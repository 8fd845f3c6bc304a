// Keys on the graph's frame, which Tab reaches: arrows move the selection to
// the neighbour lying that way, Enter follows the selected node's address, /
// goes to the search box, + - and 0 zoom in, out and fit, Escape clears.

const Arrows = { ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down' };

// actions: { move(direction), follow(), search(), zoomIn(), zoomOut(), fit(), escape() }
// escape() gives whether it had anything to clear.
function listenToKeys(frame, actions) {
  const onKey = (event) => {
    // Keys typed into the controls on the frame are theirs.
    if (event.target !== frame || event.ctrlKey || event.metaKey || event.altKey ||
        event.isComposing) {
      return;
    }
    let done = true;
    if (Object.hasOwn(Arrows, event.key)) {
      actions.move(Arrows[event.key]);
    } else if (event.key === 'Enter') {
      actions.follow();
    } else if (event.key === '/') {
      actions.search();
    } else if (event.key === '+' || event.key === '=') {
      actions.zoomIn();
    } else if (event.key === '-' || event.key === '_') {
      actions.zoomOut();
    } else if (event.key === '0') {
      actions.fit();
    } else if (event.key === 'Escape') {
      done = actions.escape();
    } else {
      done = false;
    }
    if (done) {
      event.preventDefault();
      event.stopPropagation();
    }
  };
  frame.addEventListener('keydown', onKey);
  return () => frame.removeEventListener('keydown', onKey);
}

// The addresses Enter may open: those a link on the page could (not script).
function followable(address, base) {
  if (typeof address !== 'string' || address.trim() === '') {
    return null;
  }
  try {
    const url = new URL(address.trim(), base);
    return ['http:', 'https:', 'file:', 'ftp:'].includes(url.protocol) ? url.href : null;
  } catch {
    return null;
  }
}

export { listenToKeys, followable };
