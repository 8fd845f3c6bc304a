// What /Graph/network/network.js puts into the page: links.Network, drawn by
// vis-network, and links.events. The placeholder picture is the one served
// beside this script; a page that carries this script (tarnwick --standalone)
// names it on the script's element, as a data: address.

import { createEventBus } from '../shared/events.js';
import { createNetworkClass } from './network.js';
import { guardInfo } from './info.js';
import { createSanitizers } from './titles.js';
import * as vis from './vis.js';
import layoutWorker from 'tarnwick:layout-worker';
import { attachTools } from '../ui/tools.js';

const script = document.currentScript;
function placeholderPicture() {
  if (script && script.src) {
    return new URL('/VR/style/noimage.png', script.src).href;
  }
  // A copy of this script written into a page has no address of its own.
  if (script && script.dataset.placeholder) {
    return script.dataset.placeholder;
  }
  return new URL('/VR/style/noimage.png', window.location.href).href;
}
const placeholder = placeholderPicture();
vis.addStyle(document);
const events = createEventBus();
const sanitizers = createSanitizers(window);
const links = window.links || {};
links.events = events;
links.Network = createNetworkClass({
  vis, window, events, placeholder, sanitizeTitle: sanitizers.title, layoutWorker,
  tools: attachTools,
});
window.links = links;
guardInfo(document, sanitizers.inPlace);
