// What /jsapi puts into the page: the google namespace with the loader and
// the visualization API's DataTable and events.

import { createEventBus } from '../shared/events.js';
import { DataTable } from './datatable.js';
import { createLoader } from './loader.js';

const loader = createLoader(window);
const google = window.google || {};
google.load = loader.load;
google.setOnLoadCallback = loader.setOnLoadCallback;
google.visualization = Object.assign(google.visualization || {},
                                     { DataTable, events: createEventBus() });
window.google = google;
