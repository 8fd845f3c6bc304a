// The look of the controls on the frame, added once to each document, before
// the page's own styles so that a page can restyle them.

import toolsStyle from './tools.css';

const Id = 'tarnwick-tools-style';

function addStyle(document) {
  if (document.getElementById(Id)) {
    return;
  }
  const style = document.createElement('style');
  style.id = Id;
  style.textContent = toolsStyle;
  document.head.prepend(style);
}

export { addStyle };
