// The toolbar at the frame's top left corner: the search box, the view's
// buttons, the neighbourhood's reach, and room for other controls (the
// layout's). Every button has its name in the reader's language.

import { element, picture } from './dom.js';
import { Icons } from './icons.js';

// actions: { fit, zoomIn, zoomOut, fullWindow, exportPng, exportSvg, steps(n) }
function createToolbar({ document, strings, searchBox, actions }) {
  const button = (name, icon, action, extra = {}, text = null) => element(document, 'button', {
    type: 'button', 'aria-label': name, title: name, onclick: action, ...extra,
  }, [picture(document, icon), text ? element(document, 'span', { class: 'tarnwick-small', text }) : null]);

  const fullWindow = button(strings.fullWindow, Icons.fullWindow, actions.fullWindow,
                            { 'aria-pressed': 'false' });
  const steps = element(document, 'select', {
    'aria-label': strings.neighbourhood, title: strings.neighbourhood,
    onchange: (event) => actions.steps(Number(event.target.value)),
  }, [element(document, 'option', { value: '1', text: strings.oneStep }),
      element(document, 'option', { value: '2', text: strings.twoSteps })]);
  const slot = element(document, 'span', { class: 'tarnwick-slot' });
  const bar = element(document, 'div', { class: 'tarnwick-toolbar', role: 'toolbar',
                                         'aria-label': strings.toolbar }, [
    searchBox.element,
    button(strings.fit, Icons.fit, actions.fit),
    button(strings.zoomIn, Icons.zoomIn, actions.zoomIn),
    button(strings.zoomOut, Icons.zoomOut, actions.zoomOut),
    fullWindow,
    element(document, 'span', { class: 'tarnwick-sep', 'aria-hidden': 'true' }),
    button(strings.exportPng, Icons.download, actions.exportPng, {}, 'PNG'),
    button(strings.exportSvg, Icons.download, actions.exportSvg, {}, 'SVG'),
    element(document, 'span', { class: 'tarnwick-sep', 'aria-hidden': 'true' }),
    steps,
    slot,
  ]);

  // As in other toolbars, Left and Right (Home, End) move between its
  // buttons; each control is also reached with Tab, and the search box keeps
  // its arrows for its text.
  bar.addEventListener('keydown', (event) => {
    const moves = { ArrowLeft: -1, ArrowRight: 1, Home: -Infinity, End: Infinity };
    if (event.target.tagName !== 'BUTTON' || !Object.hasOwn(moves, event.key) ||
        event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    const controls = [...bar.querySelectorAll('button, select, input')]
        .filter((control) => !control.disabled && control.offsetParent !== null);
    const at = controls.indexOf(event.target);
    const step = moves[event.key];
    const next = step === -Infinity ? 0 : step === Infinity ? controls.length - 1
        : (at + step + controls.length) % controls.length;
    event.preventDefault();
    controls[next].focus();
  });

  return {
    element: bar,
    fullWindowChanged(on) {
      fullWindow.setAttribute('aria-pressed', String(on));
      fullWindow.replaceChildren(picture(document, on ? Icons.leaveFullWindow : Icons.fullWindow));
    },
    // Another control hosted in the toolbar (the layout's), which may have
    // stood on the frame by itself until now.
    host(control) {
      Object.assign(control.style, { position: '', top: '', right: '', left: '', bottom: '',
                                     zIndex: '', background: 'transparent' });
      slot.append(control);
    },
  };
}

export { createToolbar };
