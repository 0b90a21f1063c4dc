#!/usr/bin/env python3
"""Lists the test sources that must be compiled on their own rather than in a unity batch.

Usage: unity_guard.py <list-file>
The list file holds one "<target>\t<source path>" line per source of a unity-built test
program. Printed: one "<target>\t<source path>" line per source to keep out of the batch.

In a batch every source sees what the sources before it declared. A name declared at
namespace scope in one source (a helper function, a constant, a fixture class) that
another source of the same program also mentions could then clash with it, or worse,
become a better overload for a call there and silently change what that test does. So
a source is kept out when a name it declares appears anywhere in another source of its
program (both are kept out), and when it defines a macro or has a namespace-scope
using-directive, which would reach every later source. The scan reads the declarations
that start a line (the project's format puts namespace-scope code at column 0); what it
cannot read safely it keeps out.
"""
import collections
import re
import sys

IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
TYPE_DECLARATION = re.compile(r"^(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+([A-Za-z_]\w*)")
ALIAS = re.compile(r"^using\s+([A-Za-z_]\w*)\s*=")
# The name a declaration introduces: the last identifier before its "(" (a function),
# or before "=", "{", "[" or ";" (a variable), unless it is qualified ("Foo::Bar(").
CALLABLE = re.compile(r"(?<![\w:])([A-Za-z_]\w*)\s*\(")
VARIABLE = re.compile(r"(?<![\w:])([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)*(?:=|\{|;)")
# First words of lines that declare nothing of their own at namespace scope.
NOT_DECLARATIONS = {
    "namespace", "template", "extern", "friend", "return", "public", "private", "protected",
    "TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P", "TYPED_TEST_SUITE",
    "TYPED_TEST_SUITE_P", "REGISTER_TYPED_TEST_SUITE_P", "INSTANTIATE_TEST_SUITE_P",
    "INSTANTIATE_TYPED_TEST_SUITE_P", "GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST",
}
CONTROL_WORDS = {"if", "for", "while", "switch", "sizeof", "alignof", "decltype", "static_assert",
                 "noexcept", "operator", "requires", "return"}


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def scan(path):
    """Returns (names declared at namespace scope, identifiers used, whether unsafe)."""
    try:
        with open(path, encoding="utf-8", errors="replace") as source:
            text = strip_comments(source.read())
    except OSError:
        return set(), set(), True
    declared = set()
    unsafe = False
    for line in text.splitlines():
        if line.startswith("#"):
            unsafe |= re.match(r"#\s*(define|undef)\b", line) is not None
            continue
        line = re.sub(r"^(\[\[[^\]]*\]\]\s*)+", "", line)
        if not re.match(r"[A-Za-z_]", line):
            continue
        first = IDENTIFIER.match(line).group(0)
        if first == "using":
            unsafe |= re.match(r"using\s+namespace\b", line) is not None
            alias = ALIAS.match(line)
            if alias:
                declared.add(alias.group(1))
            continue
        if first.startswith(("MATCHER", "ACTION")):
            argument = re.match(r"\w+\s*\(\s*([A-Za-z_]\w*)", line)
            if argument:
                declared.add(argument.group(1))
            continue
        if first in NOT_DECLARATIONS:
            continue
        kind = TYPE_DECLARATION.match(line)
        if kind:
            declared.add(kind.group(1))
            continue
        before_call = line.split("(", 1)[0]
        if "=" in before_call:
            match = VARIABLE.search(before_call.split("=", 1)[0] + "=")
        else:
            match = CALLABLE.search(line) or VARIABLE.search(line)
        if match and match.group(1) not in CONTROL_WORDS:
            declared.add(match.group(1))
    return declared, set(IDENTIFIER.findall(text)), unsafe


def main():
    programs = collections.defaultdict(list)
    with open(sys.argv[1], encoding="utf-8") as listing:
        for line in listing:
            target, _, path = line.rstrip("\n").partition("\t")
            if path:
                programs[target].append(path)
    for target, paths in programs.items():
        scanned = {path: scan(path) for path in paths}
        kept_out = {path for path, (_, _, unsafe) in scanned.items() if unsafe}
        for a in paths:
            for b in paths:
                if a != b and scanned[a][0] & scanned[b][1]:
                    kept_out.update((a, b))
        for path in paths:
            if path in kept_out:
                print(f"{target}\t{path}")


if __name__ == "__main__":
    main()
