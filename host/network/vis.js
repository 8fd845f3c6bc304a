// The parts of vis-network that links.Network draws with, from its modern
// (esnext) build with vis-data beside it: a smaller and faster-loading file than
// vis-network's standalone build, which carries old-browser code and the
// styles of every control. The one style the graph needs, its tooltip's, is
// added to the page here.

import { DataSet } from 'vis-data/esnext';
import { Network } from 'vis-network/esnext';
import tooltipStyle from './tooltip.css';

function addStyle(document) {
  const style = document.createElement('style');
  style.textContent = tooltipStyle;
  document.head.prepend(style);
}

export { DataSet, Network, addStyle };
