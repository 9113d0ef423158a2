#!/usr/bin/env python3
"""The text generator refuses a source that would give wrong or ambiguous names or bytes,
and writes what it accepts byte for byte."""
import importlib.util
import pathlib
import sys
import tempfile
import unittest

GENERATOR = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else "res/gen_messages.py")
loader_spec = importlib.util.spec_from_file_location("gen_messages", GENERATOR)
gen = importlib.util.module_from_spec(loader_spec)
loader_spec.loader.exec_module(gen)

MESSAGES = "57001\tkMsgFirst\tPierwszy\n57002\tDrugi bez nazwy\n"


class Generator(unittest.TestCase):
    def write(self, text):
        path = pathlib.Path(self.dir.name) / "source.txt"
        path.write_text(text, encoding="utf-8")
        return str(path)

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def test_refusals(self):
        cases = [  # (messages, texts, part of the error)
            ("57001\tkA\tx\n57002\tkA\ty\n", "", "already used"),
            ("57001\tzły\tx\n", "", "is not kSomething"),
            ("57001\tkA\tx\ty\n", "", "expected <id>"),
            (MESSAGES, "kA\tx\nkA\ty\n", "already used"),
            (MESSAGES, "kA\t${kB}\nkB\tx\n", "not a text defined above"),
            (MESSAGES, "kL[]\tx\nkA\t${kL}\n", "not a text defined above"),
            (MESSAGES, "kA\t\u20acuro\u2603\n", "no Windows-1250 code"),
            (MESSAGES, "kA\tx\\q\n", "unknown escape"),
        ]
        for messages, texts, error in cases:
            with self.subTest(messages=messages, texts=texts):
                with self.assertRaises(gen.TableError) as caught:
                    gen.parse(self.write(messages))
                    gen.parse_texts(self.write(texts))
                self.assertIn(error, str(caught.exception))

    def test_names_and_bytes(self):
        entries = gen.parse(self.write(MESSAGES))
        self.assertEqual([(57001, "kMsgFirst"), (57002, None)], [(e[0], e[1]) for e in entries])
        texts = gen.parse_texts(self.write(
            "kKey\tStawka VAT mar\u017ca\nkBoth\t${kKey} \\n\nkL[]\tb\nkL[]\ta\n"))
        self.assertEqual([("kKey", [b"Stawka VAT mar\xbfa"], False),
                          ("kBoth", [b"Stawka VAT mar\xbfa \n"], False),
                          ("kL", [b"b", b"a"], True)], texts)
        header = pathlib.Path(self.dir.name) / "Texts.h"
        gen.write_texts(str(header), texts)
        written = header.read_text(encoding="ascii")
        self.assertIn('constexpr char kKey[] = "Stawka VAT mar\\xBF" "a";', written)
        self.assertIn('constexpr const char* const kL[] = {\n    "b",\n    "a",\n};', written)


if __name__ == "__main__":
    unittest.main()
