#!/usr/bin/env python3
"""Draws docs/validation.png from the figures talvena_validate writes: true against measured
acuity for the reference observer (the spread the estimate assumes, 2 % lapses): the vision
test's result and its estimate from all answers, and the precise test's result, each with the
band that holds 95 % of runs.

    plot_validation.py FIGURES_CSV OUTPUT_PNG
"""
import csv
import math
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

# The estimate's assumed spread: the reference observer's.
REFERENCE_SPREAD = 0.035


def acuity(logmar):
    return 10.0 ** -logmar


def main(figures_path, output_path):
    with open(figures_path, newline="") as figures:
        rows = list(csv.DictReader(figures))

    def reference(course):
        return [row for row in rows
                if row["course"] == course and float(row["spread"]) == REFERENCE_SPREAD
                and float(row["lapse"]) == 0.02]

    bisection = reference("bisection")
    precise = reference("precise")
    true = [float(row["true_acuity"]) for row in bisection]

    def estimate_panel(course_rows):
        middle = [acuity(-math.log10(float(row["true_acuity"])) +
                         float(row["estimate_mean_error"])) for row in course_rows]
        low = [acuity(float(row["estimate_p975"])) for row in course_rows]
        high = [acuity(float(row["estimate_p025"])) for row in course_rows]
        return middle, low, high

    # A result of 0.0 counts as logMAR 1.3, acuity 0.05, as in the tables.
    result = [max(float(row["result_median"]), 0.05) for row in bisection]
    result_low = [acuity(float(row["result_p975"])) for row in bisection]
    result_high = [acuity(float(row["result_p025"])) for row in bisection]

    figure, axes = plt.subplots(1, 3, figsize=(15, 5), sharey=True)
    panels = ((axes[0], "Vision test: result (best level passed)", result, result_low,
               result_high, "median", "tab:blue"),
              (axes[1], "Vision test: estimate from all answers", *estimate_panel(bisection),
               "mean", "tab:blue"),
              (axes[2], "Precise test: result (posterior centre)", *estimate_panel(precise),
               "mean", "tab:green"))
    for axis, title, middle, low, high, what, color in panels:
        axis.fill_between(true, low, high, color=color, alpha=0.25, label="95 % of runs")
        axis.plot(true, middle, "o-", color=color, label=what)
        axis.plot([0.05, 3.2], [0.05, 3.2], "--", color="gray", label="true = measured")
        axis.set_xscale("log")
        axis.set_yscale("log")
        axis.set_xlim(0.08, 2.5)
        axis.set_ylim(0.05, 3.2)
        axis.set_title(title)
        axis.set_xlabel("true acuity")
        axis.grid(True, which="both", alpha=0.3)
        axis.legend(loc="upper left")
    axes[0].set_ylabel("measured acuity (a result of 0.0 drawn at 0.05)")
    figure.suptitle("Simulated observer: spread %.3f logMAR, 2 %% lapses" % REFERENCE_SPREAD)
    figure.tight_layout()
    figure.savefig(output_path, dpi=100)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
