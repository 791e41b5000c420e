#!/usr/bin/env python3
"""Prints the findings of a Lighthouse report (JSON) that ./run bench shows: the mobile
performance and best-practices scores, the page's paint and layout figures, and every
audit of those categories that did not pass, one key=value line each.

    python3 bench/lighthouse_summary.py REPORT.json
"""

import json
import sys

METRICS = ["first-contentful-paint", "speed-index", "largest-contentful-paint", "total-blocking-time",
           "cumulative-layout-shift", "interactive"]


def main():
    report = json.load(open(sys.argv[1], encoding="utf-8"))
    if report.get("runtimeError"):
        print(f"lighthouse_error={report['runtimeError'].get('message', report['runtimeError'])}")
        return 1
    audits = report["audits"]
    for key, category in report["categories"].items():
        score = category.get("score")
        print(f"lighthouse_{key.replace('-', '_')}={'-' if score is None else round(score * 100)}")
    for name in METRICS:
        a = audits.get(name, {})
        value = a.get("displayValue") or a.get("errorMessage") or "-"
        if name == "cumulative-layout-shift" and "numericValue" in a:
            value = f"{a['numericValue']:.3f}"
        print(f"lighthouse_{name.replace('-', '_')}={value}")
    for key, category in report["categories"].items():
        failed = []
        for ref in category["auditRefs"]:
            a = audits[ref["id"]]
            if a.get("scoreDisplayMode") in ("binary", "numeric", "metricSavings") and a.get("score") is not None \
                    and a["score"] < 0.9:
                failed.append(f"{ref['id']} ({a['title']})")
        print(f"lighthouse_{key.replace('-', '_')}_not_passed={'; '.join(failed) or 'none'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
