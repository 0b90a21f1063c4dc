#!/usr/bin/env python3
"""Checks the batches cmake/unity_guard.py makes from small made-up targets."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import unity_guard  # noqa: E402

# Test sources: namespace-scope code starts at column 0.
HELPER_A = "int MakeSeal() { return 1; }\nTEST(A, One) { EXPECT_EQ(MakeSeal(), 1); }\n"
HELPER_B = "int MakeSeal() { return 2; }\nTEST(B, One) { EXPECT_EQ(MakeSeal(), 2); }\n"
PLAIN = "TEST({name}, One) {{ EXPECT_TRUE(true); }}\n"
USING = "using namespace testing;\nTEST(U, One) { EXPECT_THAT(1, Eq(1)); }\n"
MACRO = "#define SIDE 4\nTEST(M, One) { EXPECT_EQ(SIDE, 4); }\n"
# A library source whose anonymous namespace is never closed cannot be read safely.
UNREADABLE_LIBRARY = "namespace {\nint Local() { return 1; }\n"


class UnityGuardTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def source(self, name, text):
        path = os.path.join(self.folder.name, name)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        return path

    def run_guard(self, targets, *more_arguments):
        """targets: [(target, kind, [paths])] -> the guard's output lines."""
        listing = self.source("listing.txt", "".join(
            f"{target}\t{kind}\t{path}\n" for target, kind, paths in targets for path in paths))
        output = io.StringIO()
        argv = sys.argv
        sys.argv = ["unity_guard.py", listing, *more_arguments]
        try:
            with contextlib.redirect_stdout(output):
                unity_guard.main()
        finally:
            sys.argv = argv
        return output.getvalue().splitlines()

    def batches(self, targets):
        """targets: [(target, kind, [paths])] -> {target: [[paths of one batch], ...]},
        each batch in the order the target lists its sources."""
        grouped = {}
        for line in self.run_guard(targets):
            target, group, path = line.split("\t")
            grouped.setdefault(target, {}).setdefault(group, []).append(os.path.basename(path))
        return {target: sorted(groups.values()) for target, groups in grouped.items()}

    def test_batches(self):
        # Each case: the target's sources (file name and text) and the batches expected.
        cases = [
            ("sources that share a helper's name go to different batches",
             [("a.cpp", HELPER_A), ("b.cpp", HELPER_B), ("c.cpp", PLAIN.format(name="C"))],
             [["a.cpp", "c.cpp"]]),
            ("a using-directive comes last and closes its batch",
             [("a.cpp", PLAIN.format(name="A")), ("u.cpp", USING), ("c.cpp", PLAIN.format(name="C")),
              ("d.cpp", PLAIN.format(name="D"))],
             [["a.cpp", "u.cpp"], ["c.cpp", "d.cpp"]]),
            ("a macro comes last too",
             [("m.cpp", MACRO), ("a.cpp", PLAIN.format(name="A")), ("b.cpp", PLAIN.format(name="B"))],
             [["a.cpp", "b.cpp"]]),
            ("two using-directives never share a batch",
             [("u.cpp", USING), ("v.cpp", USING.replace("U,", "V,"))], []),
            ("the same using-declaration in both changes nothing; a name used without one does",
             [("a.cpp", "using testing::Facts;\nTEST(A, One) { Facts f; }\n"),
              ("b.cpp", "using testing::Facts;\nTEST(B, One) { Facts f; }\n"),
              ("c.cpp", "TEST(C, One) { Facts f; }\n")],
             [["a.cpp", "b.cpp"]]),
            ("at most eight sources a batch",
             [(f"s{i}.cpp", PLAIN.format(name=f"S{i}")) for i in range(10)],
             [[f"s{i}.cpp" for i in range(8)], ["s8.cpp", "s9.cpp"]]),
        ]
        for title, sources, expected in cases:
            with self.subTest(title):
                paths = [self.source(name, text) for name, text in sources]
                self.assertEqual(self.batches([("t", "test", paths)]).get("t", []), expected)

    def test_a_name_of_a_source_of_its_own_stays_away_from_headers_that_declare_it(self):
        self.source("helpers.h", "double ClampUnit(double v);\n")
        self.source("shapes.h", '#include "helpers.h"\n')
        paths = [self.source("draw.cpp", '#include "shapes.h"\nvoid Draw() {}\n'),
                 self.source("model.cpp", "namespace {\ndouble ClampUnit(double v) { return v; }\n}\n"),
                 self.source("text.cpp", "void Text() {}\n")]
        self.assertEqual(self.batches([("lib", "library", paths)]), {"lib": [["draw.cpp", "text.cpp"]]})

    def test_what_a_header_declares_stays_away_from_sources_that_mean_another_thing(self):
        # After a.cpp, GoogleTest's testing::Message in b.cpp would find the fixture's
        # namespace first; c.cpp includes the fixture itself.
        self.source("fixture.h", "namespace tessaroxa::jobcompiler::testing {\nstruct Sink {};\n}\n")
        paths = [self.source("a.cpp", '#include "fixture.h"\nTEST(A, One) {}\n'),
                 self.source("b.cpp", "TEST(B, One) { SCOPED_TRACE(testing::Message()); }\n"),
                 self.source("c.cpp", '#include "fixture.h"\nTEST(C, One) { testing::Sink s; }\n')]
        self.assertEqual(self.batches([("t", "test", paths)]), {"t": [["a.cpp", "c.cpp"]]})

    def test_unreadable_and_missing_sources_are_compiled_on_their_own(self):
        paths = [self.source("open.cpp", UNREADABLE_LIBRARY),
                 os.path.join(self.folder.name, "missing.cpp"),
                 self.source("a.cpp", "void A() {}\n"), self.source("b.cpp", "void B() {}\n")]
        self.assertEqual(self.batches([("lib", "library", paths)]), {"lib": [["a.cpp", "b.cpp"]]})

    def test_a_shared_source_keeps_the_batch_of_the_first_target(self):
        a, b, c = (self.source(f"{n}.cpp", PLAIN.format(name=n.upper())) for n in "abc")
        u = self.source("u.cpp", USING)
        # The second target lists the shared sources in another order: u.cpp would not
        # be last there, so it is compiled on its own in both. c.cpp, the second's own,
        # does not join the first's batch.
        batches = self.batches([("first", "test", [a, b, u]), ("second", "test", [u, b, c, a])])
        self.assertEqual(batches["first"], [["a.cpp", "b.cpp"]])
        self.assertEqual(batches["second"], [["b.cpp", "a.cpp"]])

    def test_a_new_clash_in_one_target_renames_no_batch_of_another(self):
        plain = [self.source(f"p{i}.cpp", PLAIN.format(name=f"P{i}")) for i in range(3)]
        other = [self.source(f"o{i}.cpp", PLAIN.format(name=f"O{i}")) for i in range(3)]
        before = self.run_guard([("first", "test", plain), ("second", "test", other)])
        clashing = [self.source("a.cpp", HELPER_A), self.source("b.cpp", HELPER_B)] + plain
        after = self.run_guard([("first", "test", clashing), ("second", "test", other)])
        self.assertEqual([line for line in before if line.startswith("second")],
                         [line for line in after if line.startswith("second")])

    def test_the_headers_read_are_listed_for_the_configure_step(self):
        header = self.source("seal.h", "int MakeSeal();\n")
        nested = self.source("nested.h", '#include "seal.h"\n')
        a = self.source("a.cpp", '#include "nested.h"\n' + PLAIN.format(name="A"))
        b = self.source("b.cpp", PLAIN.format(name="B"))
        listed = os.path.join(self.folder.name, "headers.txt")
        self.run_guard([("t", "test", [a, b])], listed)
        with open(listed, encoding="utf-8") as file:
            self.assertEqual(sorted(file.read().splitlines()), sorted([header, nested]))


if __name__ == "__main__":
    unittest.main()
