// A thin bar along the top of the frame while the layout runs, so that the
// reader sees work rather than a blank frame.

const Colour = '#2b7ce9';

// Frames whose own position is static get `relative`, so that the bar (and
// the controls) can sit on them; nothing else about the frame changes.
export function holdOverlays(window, container) {
  if (window.getComputedStyle(container).position === 'static') {
    container.style.position = 'relative';
  }
}

export function showProgress(document, container, label) {
  const bar = document.createElement('div');
  bar.setAttribute('role', 'progressbar');
  bar.setAttribute('aria-label', label);
  bar.setAttribute('aria-valuemin', '0');
  bar.setAttribute('aria-valuemax', '100');
  bar.setAttribute('aria-valuenow', '0');
  Object.assign(bar.style, {
    position: 'absolute', left: '0', top: '0', height: '3px', width: '2%', background: Colour,
    zIndex: '2', pointerEvents: 'none',
  });
  container.appendChild(bar);
  return {
    set(fraction) {
      const percent = Math.round(100 * Math.min(Math.max(fraction, 0), 1));
      bar.style.width = `${Math.max(percent, 2)}%`;
      bar.setAttribute('aria-valuenow', String(percent));
    },
    remove() {
      bar.remove();
    },
  };
}
