#!/usr/bin/env python3
"""Lists the sources that must be compiled on their own rather than in a unity batch.

Usage: unity_guard.py <list-file>
The list file holds one "<target>\t<kind>\t<source path>" line per source of a
unity-built target, <kind> being "test" (a test program) or "library" (a library or a
deliverable). Printed: one "<target>\t<source path>" line per source to keep out of the
batch.

In a batch every source sees what the sources before it declared. A name declared at
namespace scope in one source (a helper function, a constant, a fixture class) that
another source of the same target also mentions could then clash with it, or worse,
become a better overload for a call there and silently change what that code does. So
a source is kept out when a name it declares appears anywhere in another source of its
target (both are kept out), and when it defines a macro or has a namespace-scope
using-directive, which would reach every later source. What it cannot read safely it
keeps out.

Test sources: every name declared by a line that starts at column 0 counts (the
project's format puts namespace-scope code there; test helpers are file-local).
Library sources: their functions and variables of external linkage are declared in
the library's headers, which other sources see anyway; what counts is what only that
file meant to see: whatever its anonymous namespaces declare, `static` functions and
variables, namespace-scope constants, and the types and aliases it defines. Scopes are
followed by their braces, after comments, strings and character literals are blanked.
"""
import collections
import re
import sys

IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
UNQUALIFIED_IDENTIFIER = re.compile(r"(?<![\w:])(?<!::\s)[A-Za-z_]\w*")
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


# Comments, string literals (raw ones too) and character literals; a quote after a digit
# or a letter is a digit separator.
NOISE = re.compile(r"""//[^\n]*|/\*.*?\*/|R"(?P<delimiter>[^()\\\s]{0,16})\(.*?\)(?P=delimiter)"|"""
                   r""""(?:\\.|[^"\\\n])*"|(?<![\w'])(?:L|u8|u|U)?'(?:\\.|[^'\\\n])+'""", re.S)
NAMESPACE_HEAD = re.compile(r"^(?:inline\s+)?namespace\b\s*([\w:]*)\s*$")
LINKAGE_HEAD = re.compile(r'^extern\s*""\s*$')
TEMPLATE_HEAD = re.compile(r"^template\s*<")
LEADING_ATTRIBUTES = re.compile(r"^(?:\[\[.*?\]\]\s*|alignas\s*\([^)]*\)\s*)+")
FORWARD_DECLARATION = re.compile(r"^(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+[A-Za-z_]\w*\s*$")
TYPEDEF = re.compile(r"^typedef\b.*?([A-Za-z_]\w*)\s*(?:\)\s*\(.*\)|\[[^\]]*\])?\s*$", re.S)
USING_DECLARATION = re.compile(r"^using\s+(?:typename\s+)?[\w:]*::\s*([A-Za-z_]\w*)\s*$")
QUALIFIED_CALL = re.compile(r"::\s*~?[A-Za-z_]\w*\s*\(")
UNSCOPED_ENUM = re.compile(r"^enum\b(?!\s+(?:class|struct)\b)")
ENUMERATOR = re.compile(r"(?:^|,)\s*([A-Za-z_]\w*)")
CONSTANT = re.compile(r"\b(?:const|constexpr|constinit)\b")


def blank_noise(text):
    """Replaces comments and literals by blanks that keep the line breaks and the braces out."""
    def replace(match):
        found = match.group(0)
        breaks = "\n" * found.count("\n")
        if found.startswith("/"):
            return " " + breaks
        return ('""' if '"' in found else "0") + breaks
    return NOISE.sub(replace, text)


def strip_template_heads(head):
    """Removes leading "template <...>" clauses, which may nest angle brackets."""
    while TEMPLATE_HEAD.match(head):
        depth = 0
        for index in range(head.index("<"), len(head)):
            depth += {"<": 1, ">": -1}.get(head[index], 0)
            if depth == 0:
                head = head[index + 1:].lstrip()
                break
        else:
            return ""
    return head


def strip_template_arguments(text):
    """Removes "<...>" argument lists, so that "std::function<void()> g" reads as a variable."""
    previous = None
    while previous != text:
        previous = text
        text = re.sub(r"<[^<>()]*(?:\([^()]*\)[^<>()]*)*>", "", text)
    return text


def library_declaration(head, delimiter, in_anonymous):
    """Returns (name or None, unsafe) for one namespace-scope declaration of a library."""
    head = LEADING_ATTRIBUTES.sub("", strip_template_heads(" ".join(head.split())))
    if not head or not re.match(r"[A-Za-z_]", head):
        return None, False
    first = IDENTIFIER.match(head).group(0)
    if first == "using":
        if re.match(r"using\s+namespace\b", head):
            return None, True
        alias = ALIAS.match(head) or USING_DECLARATION.match(head)
        return (alias.group(1) if alias else None), False
    if first in ("namespace", "extern", "static_assert", "friend"):
        return None, False
    if first == "typedef":
        match = TYPEDEF.match(head)
        return (match.group(1) if match else None), match is None
    if FORWARD_DECLARATION.match(head) and delimiter == ";":
        return None, False
    kind = TYPE_DECLARATION.match(head)
    if kind:
        return kind.group(1), False
    if first in ("struct", "class", "union", "enum"):
        return None, False  # an unnamed type; an enumeration's names are read apart
    declarator = strip_template_arguments(head.split("=", 1)[0])
    before_call = declarator.split("(", 1)[0]
    is_function = "(" in declarator and "=" not in head.split("(", 1)[0]
    if is_function:
        match = CALLABLE.search(declarator)
    else:
        match = VARIABLE.search(declarator + ";")
    if not match and is_function and QUALIFIED_CALL.search(declarator):
        return None, False  # a member or a namespace member declared elsewhere
    if not match or match.group(1) in CONTROL_WORDS:
        # An unnamed or unreadable declaration: an operator of a file's own, for one.
        return None, in_anonymous or first == "static"
    name = match.group(1)
    internal = in_anonymous or first == "static" or (
        not is_function and CONSTANT.search(before_call) and "inline" not in before_call.split())
    return (name if internal else None), False


def scan_library(path):
    """Returns (file-local names declared at namespace scope, identifiers used, unsafe,
    the namespace-scope using-declarations as {name: declaration}, the identifiers used
    without qualification)."""
    try:
        with open(path, encoding="utf-8", errors="replace") as source:
            text = blank_noise(source.read())
    except OSError:
        return set(), set(), True, {}, set()
    code = []
    unsafe = False
    for line in text.splitlines():
        if line.lstrip().startswith("#"):
            unsafe |= re.match(r"\s*#\s*(define|undef)\b", line) is not None
        else:
            code.append(line)
    code = "\n".join(code)
    declared = set()
    usings = {}
    scopes = []  # ("namespace" | "anonymous" | "enum" | "other", where it opened) a brace
    head_start = 0
    for index, char in enumerate(code):
        if char not in "{};":
            continue
        head = code[head_start:index].strip()
        head_start = index + 1
        at_namespace_scope = all(scope in ("namespace", "anonymous") for scope, _ in scopes)
        if char == "}":
            if not scopes:
                return declared, set(), True, usings, set()
            scope, opened = scopes.pop()
            if scope == "enum":
                # The enumerators of an unscoped enumeration are names of the namespace.
                declared.update(ENUMERATOR.findall(code[opened:index]))
            continue
        if char == "{":
            namespace = NAMESPACE_HEAD.match(head)
            if namespace:
                scopes.append(("namespace" if namespace.group(1) else "anonymous", index))
                continue
            if LINKAGE_HEAD.match(head):
                scopes.append(("namespace", index))
                continue
            unscoped_enum = at_namespace_scope and UNSCOPED_ENUM.match(head)
            scopes.append(("enum" if unscoped_enum else "other", index + 1))
        if at_namespace_scope:
            enclosing = scopes[:-1] if char == "{" else scopes
            in_anonymous = any(scope == "anonymous" for scope, _ in enclosing)
            name, unreadable = library_declaration(head, char, in_anonymous)
            unsafe |= unreadable
            if name:
                declared.add(name)
                if USING_DECLARATION.match(" ".join(head.split())):
                    usings[name] = "".join(head.split())
    unsafe |= bool(scopes)
    unqualified = set(UNQUALIFIED_IDENTIFIER.findall(code))
    return declared, set(IDENTIFIER.findall(code)), unsafe, usings, unqualified


def clashes(first, second):
    """Whether a name the first source declares may mean something else in the second.
    A using-declaration matters only where the name is used unqualified, and the same
    using-declaration in both changes nothing."""
    declared, _, _, usings, _ = first
    _, mentioned, _, other_usings, unqualified = second
    for name in declared & mentioned:
        if name not in usings:
            return True
        if name in unqualified and usings[name] != other_usings.get(name):
            return True
    return False


def main():
    programs = collections.defaultdict(list)
    kinds = {}
    with open(sys.argv[1], encoding="utf-8") as listing:
        for line in listing:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 3:
                target, kinds[fields[0]], path = fields
                programs[target].append(path)
    for target, paths in programs.items():
        if kinds[target] == "library":
            scanned = {path: scan_library(path) for path in paths}
        else:
            scanned = {path: scan(path) + ({}, set()) for path in paths}
        kept_out = {path for path, (_, _, unsafe, _, _) in scanned.items() if unsafe}
        for a in paths:
            for b in paths:
                if a != b and clashes(scanned[a], scanned[b]):
                    kept_out.update((a, b))
        for path in paths:
            if path in kept_out:
                print(f"{target}\t{path}")


if __name__ == "__main__":
    main()
