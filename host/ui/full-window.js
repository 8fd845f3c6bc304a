// The frame filling the browser window, and back. The page's own element is
// only given a class (and its scroll position kept); leaving gives back the
// size vis-network had and the view the reader had.

function createFullWindow({ container, graph, frame, window, onChange }) {
  const document = window.document;
  let saved = null;

  function view() {
    return { position: graph.getViewPosition(), scale: graph.getScale() };
  }

  function enter() {
    if (saved) {
      return;
    }
    saved = {
      width: frame.style.width, height: frame.style.height, view: view(),
      scroll: { x: window.scrollX, y: window.scrollY },
      overflow: document.documentElement.style.overflow,
    };
    container.classList.add('tarnwick-full');
    document.documentElement.style.overflow = 'hidden';
    graph.setSize('100%', '100%');
    graph.redraw();
    graph.moveTo({ position: saved.view.position, scale: saved.view.scale });
    onChange(true);
  }

  function leave() {
    if (!saved) {
      return;
    }
    const { width, height, scroll, overflow } = saved;
    const before = view();
    saved = null;
    container.classList.remove('tarnwick-full');
    document.documentElement.style.overflow = overflow;
    graph.setSize(width, height);
    graph.redraw();
    graph.moveTo(before);
    window.scrollTo(scroll.x, scroll.y);
    onChange(false);
  }

  return {
    toggle: () => (saved ? leave() : enter()),
    leave,
    get active() {
      return saved !== null;
    },
  };
}

export { createFullWindow };
