#!/usr/bin/env python3
"""Adds up the results of every test run into one closing line,
"N passed, N failed, N skipped".

Usage: summarize_tests.py <results-folder>
The folder holds <run>.xml, the JUnit file of each CTest run, and <run>/<program>.xml,
the file of each GoogleTest program of that run.

A CTest test that wraps a GoogleTest program counts as its test cases; any other
CTest test (export checks, fuzzers) counts as one. A program that crashes or leaks
after its cases passed still counts as one failure. A case that skipped itself or is
disabled counts as skipped, and is listed with its reason above the closing line.
"""
import pathlib
import sys
import xml.etree.ElementTree as ET

FIXTURE_TESTS = {"wine.start", "wine.stop"}


def ctest_results(junit_file):
    for case in ET.parse(junit_file).getroot().iter("testcase"):
        failed = case.find("failure") is not None or case.find("error") is not None
        if case.get("status") in ("fail", "notrun"):
            failed = True
        yield case.get("name"), failed


def skip_reason(case):
    """Why a test case did not run, or None when it ran."""
    skipped = case.find("skipped")
    if skipped is not None:
        text = (skipped.get("message") or skipped.text or "").strip()
        # GoogleTest leads the message with the file and line of the skip.
        lines = text.splitlines()
        return (lines[-1] if lines else "") or "skipped"
    if case.get("result") == "skipped":
        return "skipped"
    if case.get("status") == "notrun" or case.get("result") == "suppressed":
        return "disabled"
    return None


def gtest_counts(xml_file):
    root = ET.parse(xml_file).getroot()
    passed = 0
    failures, skips = [], []
    for suite in root.iter("testsuite"):
        for case in suite.iter("testcase"):
            name = f"{suite.get('name')}.{case.get('name')}"
            if case.find("failure") is not None or case.find("error") is not None:
                failures.append(name)
            elif (reason := skip_reason(case)) is not None:
                skips.append(f"{name} ({reason})")
            else:
                passed += 1
    return passed, len(failures), failures, skips


def main(argv):
    results = pathlib.Path(argv[1])
    passed = failed = 0
    failures, skips = [], []
    for junit_file in sorted(results.glob("*.xml")):
        run = junit_file.stem
        for name, ctest_failed in ctest_results(junit_file):
            program = name.rsplit(".", 1)[-1]
            gtest_xml = results / run / (program + ".xml")
            if name in FIXTURE_TESTS and not ctest_failed:
                continue
            if gtest_xml.is_file():
                try:
                    ok, bad, names, skipped = gtest_counts(gtest_xml)
                except ET.ParseError:
                    # Cut short: the program ended while writing its results.
                    ok, bad, names, skipped = 0, 1, [name + " (its results file is incomplete)"], []
                skips += [f"{run}: {s}" for s in skipped]
                if ctest_failed and bad == 0:
                    bad, names = 1, [name + " (the program failed after its tests)"]
                passed, failed = passed + ok, failed + bad
                failures += [f"{run}: {n}" for n in names]
            elif ctest_failed:
                failed += 1
                failures.append(f"{run}: {name}")
            else:
                passed += 1
    for skip in skips:
        print(f"SKIPPED {skip}")
    for failure in failures:
        print(f"FAILED {failure}")
    print(f"{passed} passed, {failed} failed, {len(skips)} skipped")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
