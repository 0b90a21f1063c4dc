#!/usr/bin/env python3
"""Groups the sources of unity-built targets into batches that cannot change what the code does.

Usage: unity_guard.py <list-file> [<headers-file>]
The list file holds one "<target>\t<kind>\t<source path>" line per source of a
unity-built target, in the target's order of sources, <kind> being "test" (a test
program) or "library" (a library or a deliverable). Printed: one
"<target>\t<group>\t<source path>" line per source that joins a batch; the sources of
one target with one group name make one batch, in the target's order. A source not
printed is compiled on its own. The headers-file, when given, receives the project headers
read, one path a line: the configure step depends on them.

In a batch every source sees what the sources before it declared. A name declared at
namespace scope in one source (a helper function, a constant, a fixture class) that
another source of the same target also mentions could then clash with it, or worse,
become a better overload for a call there and silently change what that code does. So
two such sources never share a batch. The project headers a source includes come after
the code of the sources before it: a name of one source's own that another's headers
mention keeps the two apart too, and so does a name that one's headers declare and the
other's code mentions without its own headers declaring it. A source that defines a
macro or has a namespace-scope using-directive would reach every later source of its
batch: it comes last in its batch, and nothing joins the batch after it. What it cannot
read safely is compiled on its own.

Test sources: every name declared by a line that starts at column 0 counts (the
project's format puts namespace-scope code there; test helpers are file-local).
Library sources: their functions and variables of external linkage are declared in
the library's headers, which other sources see anyway; what counts is what only that
file meant to see: whatever its anonymous namespaces declare, `static` functions and
variables, namespace-scope constants, and the types and aliases it defines. Scopes are
followed by their braces, after comments, strings and character literals are blanked.

A source that several targets compile keeps the batch the first of them gave it (a
source's group is a property of the file, not of the target); the later targets batch
it only with sources of that same batch, and a shared source that must come last, or
that the first target compiled on its own, stays on its own everywhere.
"""
import collections
import os
import re
import sys

# Project headers are included by their path from the root ("geometry/draw_helpers.h")
# or from the including file's folder.
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
QUOTED_INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


class Scan(collections.namedtuple(
        "Scan", "declared mentioned unreadable reaches_later usings unqualified header_mentioned "
        "header_declared", defaults=(frozenset(), frozenset()))):
    """What one source means to the others of its batch.
    declared: the names it declares that the others must not mention;
    mentioned: every identifier in its code, but for members named after an access;
    unreadable: whether it could not be read safely (compiled on its own);
    reaches_later: whether it defines a macro or has a namespace-scope using-directive,
      which every later source of its batch would see (it comes last);
    usings: its namespace-scope using-declarations, as {name: declaration};
    unqualified: the identifiers it uses without qualification;
    header_mentioned: the identifiers of the project headers it includes, which come
      after the code of the sources before it in a batch;
    header_declared: what those headers declare, which the code of the sources after it
      in a batch sees too. (What a header sees before it already depends on the order of
      the includes of each source; that a batch changes it too is no new risk.)"""

IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
# A member named after an access ("page.Draw", "page->Draw") is looked up in its class
# alone: no declaration at namespace scope changes what it means.
MENTION = re.compile(r"(?<![\w.])(?<!->)[A-Za-z_]\w*")
UNQUALIFIED_IDENTIFIER = re.compile(r"(?<![\w:.])(?<!::\s)(?<!->)[A-Za-z_]\w*")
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
    """Returns the Scan of a test source."""
    try:
        with open(path, encoding="utf-8", errors="replace") as source:
            text = strip_comments(source.read())
    except OSError:
        return Scan(set(), set(), True, False, {}, set())
    declared = set()
    usings = {}
    reaches_later = False
    for line in text.splitlines():
        if line.startswith("#"):
            reaches_later |= re.match(r"#\s*(define|undef)\b", line) is not None
            continue
        line = re.sub(r"^(\[\[[^\]]*\]\]\s*)+", "", line)
        if not re.match(r"[A-Za-z_]", line):
            continue
        first = IDENTIFIER.match(line).group(0)
        if first == "using":
            reaches_later |= re.match(r"using\s+namespace\b", line) is not None
            alias = ALIAS.match(line)
            if alias:
                declared.add(alias.group(1))
            using = USING_DECLARATION.match(" ".join(line.split(";", 1)[0].split()))
            if using:
                declared.add(using.group(1))
                usings[using.group(1)] = "".join(line.split(";", 1)[0].split())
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
    return Scan(declared, set(MENTION.findall(text)), False, reaches_later, usings,
                set(UNQUALIFIED_IDENTIFIER.findall(text)))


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


LATER = "reaches later sources"
UNREADABLE = "unreadable"


def library_declaration(head, delimiter, in_anonymous, every=False):
    """Returns (name or None, problem) for one namespace-scope declaration of a library,
    the problem being None, LATER (it reaches the sources after it) or UNREADABLE."""
    head = LEADING_ATTRIBUTES.sub("", strip_template_heads(" ".join(head.split())))
    if not head or not re.match(r"[A-Za-z_]", head):
        return None, None
    first = IDENTIFIER.match(head).group(0)
    if first == "using":
        if re.match(r"using\s+namespace\b", head):
            return None, LATER
        alias = ALIAS.match(head) or USING_DECLARATION.match(head)
        return (alias.group(1) if alias else None), None
    if first in ("namespace", "extern", "static_assert", "friend"):
        return None, None
    if first == "typedef":
        match = TYPEDEF.match(head)
        return (match.group(1) if match else None), (None if match else UNREADABLE)
    if FORWARD_DECLARATION.match(head) and delimiter == ";":
        return (head.split()[-1] if every else None), None
    kind = TYPE_DECLARATION.match(head)
    if kind:
        return kind.group(1), None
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
        return None, (UNREADABLE if in_anonymous or first == "static" else None)
    name = match.group(1)
    internal = in_anonymous or first == "static" or (
        not is_function and CONSTANT.search(before_call) and "inline" not in before_call.split())
    return (name if internal or every else None), None


def scan_library(path, every=False):
    """Returns the Scan of a library source: what it declares are the file-local names at
    namespace scope. With every, what a header declares: every name at namespace scope,
    the namespaces' own names too."""
    try:
        with open(path, encoding="utf-8", errors="replace") as source:
            text = blank_noise(source.read())
    except OSError:
        return Scan(set(), set(), True, False, {}, set())
    code = []
    reaches_later = False
    for line in text.splitlines():
        if line.lstrip().startswith("#"):
            reaches_later |= re.match(r"\s*#\s*(define|undef)\b", line) is not None
        else:
            code.append(line)
    code = "\n".join(code)
    declared = set()
    usings = {}
    unreadable = False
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
                return Scan(declared, set(), True, reaches_later, usings, set())
            scope, opened = scopes.pop()
            if scope == "enum":
                # The enumerators of an unscoped enumeration are names of the namespace.
                declared.update(ENUMERATOR.findall(code[opened:index]))
            continue
        if char == "{":
            namespace = NAMESPACE_HEAD.match(head)
            if namespace:
                scopes.append(("namespace" if namespace.group(1) else "anonymous", index))
                if every:
                    declared.update(IDENTIFIER.findall(namespace.group(1)))
                continue
            if LINKAGE_HEAD.match(head):
                scopes.append(("namespace", index))
                continue
            unscoped_enum = at_namespace_scope and UNSCOPED_ENUM.match(head)
            scopes.append(("enum" if unscoped_enum else "other", index + 1))
        if at_namespace_scope:
            enclosing = scopes[:-1] if char == "{" else scopes
            in_anonymous = any(scope == "anonymous" for scope, _ in enclosing)
            name, problem = library_declaration(head, char, in_anonymous, every)
            unreadable |= problem == UNREADABLE
            reaches_later |= problem == LATER
            if name:
                declared.add(name)
                if USING_DECLARATION.match(" ".join(head.split())):
                    usings[name] = "".join(head.split())
    unreadable |= bool(scopes)
    unqualified = set(UNQUALIFIED_IDENTIFIER.findall(code))
    return Scan(declared, set(MENTION.findall(code)), unreadable, reaches_later, usings, unqualified)


def clashes(first, second):
    """Whether a name the first source declares may mean something else in the second.
    A using-declaration matters only where the name is used unqualified, and the same
    using-declaration in both changes nothing."""
    # What the first's headers declare and the second's do not is new to the second.
    if (first.header_declared - second.header_declared) & second.mentioned:
        return True
    for name in first.declared & (second.mentioned | second.header_mentioned):
        if name not in first.usings:
            return True
        unqualified = name in second.unqualified or name in second.header_mentioned
        if unqualified and first.usings[name] != second.usings.get(name):
            return True
    return False


BATCH_SIZE = 8


class Headers:
    """What the project headers each file includes, directly or through other headers,
    mention and declare. In a batch a source sees the headers of the sources before it
    too: a name of its own can clash with a declaration there, and a name it means from
    elsewhere (GoogleTest's `testing`, say) can be hidden by one."""

    def __init__(self):
        self.read = {}  # header path: (identifiers, declared names, included headers)

    @staticmethod
    def includes(path, text):
        found = []
        for name in QUOTED_INCLUDE.findall(text):
            for folder in (os.path.dirname(path), ROOT):
                candidate = os.path.normpath(os.path.join(folder, name))
                if os.path.isfile(candidate):
                    found.append(candidate)
                    break
        return found

    def header(self, path):
        if path not in self.read:
            try:
                with open(path, encoding="utf-8", errors="replace") as source:
                    text = source.read()
            except OSError:
                text = ""
            self.read[path] = (set(MENTION.findall(strip_comments(text))),
                               scan_library(path, every=True).declared, self.includes(path, text))
        return self.read[path]

    def seen_by(self, path):
        """Returns (identifiers, declared names) of the headers a source includes."""
        try:
            with open(path, encoding="utf-8", errors="replace") as source:
                pending = self.includes(path, source.read())
        except OSError:
            return set(), set()
        seen, identifiers, declared = set(), set(), set()
        while pending:
            header = pending.pop()
            if header not in seen:
                seen.add(header)
                names, declarations, more = self.header(header)
                identifiers |= names
                declared |= declarations
                pending.extend(more)
        return identifiers, declared


def scan_target(kind, paths, headers):
    """Returns {path: Scan} for the sources of one target, their headers taken in."""
    scanner = scan_library if kind == "library" else scan
    scanned = {}
    for path in paths:
        result = scanner(path)
        identifiers, declared = headers.seen_by(path)
        scanned[path] = result._replace(header_mentioned=identifiers, header_declared=declared)
    return scanned


class Batches:
    """The group of every source seen so far (None: compiled on its own). A source's group
    is a property of the file, so group names are unique across the build; each is named
    after its target and numbered within it, so that a batch changed in one target
    renames no batch of another (a renamed batch is compiled again)."""

    def __init__(self, shared):
        self.shared = shared  # the sources that more than one target compiles
        self.group_of = {}
        self.members = collections.defaultdict(list)

    def batch_target(self, target, paths, scanned):
        """Gives the sources of one target, in its order, their groups. A source that
        must come last closes the batch it joins (CMake writes a batch in the target's
        order)."""
        clashing = {path: set() for path in paths}
        for a in paths:
            for b in paths:
                if a != b and clashes(scanned[a], scanned[b]):
                    clashing[a].add(b)
                    clashing[b].add(a)
        open_groups = []  # this target's groups that may still take a source
        made = []  # every group this target made
        for path in paths:
            if path in self.group_of:
                continue  # batched by an earlier target
            if scanned[path].unreadable or (scanned[path].reaches_later and path in self.shared):
                # Another target may list a source that must come last in another order.
                self.group_of[path] = None
                continue
            group = self.join(path, open_groups, clashing[path], f"{target}_{len(made) + 1}")
            if group not in made:
                made.append(group)
            if scanned[path].reaches_later:
                open_groups.remove(group)

    def join(self, path, groups, clashing, new_name):
        """Adds a source to the first of groups that has room and no source it clashes
        with, or to a new group of that name appended to groups; returns the group."""
        group = next((g for g in groups if len(self.members[g]) < BATCH_SIZE
                      and not clashing & set(self.members[g])), None)
        if group is None:
            group = new_name
            groups.append(group)
        self.members[group].append(path)
        self.group_of[path] = group
        return group


def main():
    programs = collections.defaultdict(list)
    kinds = {}
    with open(sys.argv[1], encoding="utf-8") as listing:
        for line in listing:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 3:
                target, kinds[fields[0]], path = fields
                programs[target].append(path)
    targets_of = collections.Counter(path for paths in programs.values() for path in set(paths))
    batches = Batches({path for path, count in targets_of.items() if count > 1})
    headers = Headers()
    for target, paths in programs.items():
        batches.batch_target(target, paths, scan_target(kinds[target], paths, headers))
        for path in paths:
            group = batches.group_of[path]
            # A batch of one source is that source compiled on its own.
            if group is not None and len(batches.members[group]) > 1:
                print(f"{target}\t{group}\t{path}")
    if len(sys.argv) > 2:
        # The batches depend on these headers as much as on the sources: editing one must
        # make them again.
        with open(sys.argv[2], "w", encoding="utf-8") as read:
            read.writelines(f"{header}\n" for header in sorted(headers.read))


if __name__ == "__main__":
    main()
