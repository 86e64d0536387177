// The chart of the user's history.
#pragma once

// The chart of the results file talvena.rtr in the data folder, read afresh and never changed:
// vision tests above, trainings below, a dotted line per day. Traces `chart` with the records
// read, the vision tests and trainings drawn, the line where reading stopped (0: none) and
// whether the file was there; names a damaged line in the status bar; waits for a click.
// Application thread.
void app_draw_results_chart();
