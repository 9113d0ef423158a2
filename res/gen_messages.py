#!/usr/bin/env python3
"""Turns the UTF-8 message table and fixed texts into the module's forms.

    gen_messages.py messages.txt --cpp MessageTable.cpp --rc messages.rc
                    --ids MessageIds.h [--texts texts.txt --texts-header Texts.h]

The .cpp holds the texts as Windows-1250 bytes for the native build; the .rc holds a
STRINGTABLE for the DLL. The .rc is pure ASCII with L"..." strings whose non-ASCII
characters are written as four-digit \\xNNNN escapes, so windres needs neither a
code page nor iconv to store the exact Unicode text. MessageIds.h names the ids that
have a name column; Texts.h holds the fixed texts and INI keys, by name, as
Windows-1250 bytes.
"""
import argparse
import re
import sys

FIRST_ID = 57001
LAST_ID = 57990
CODE_PAGE = "cp1250"
ESCAPES = {"n": "\n", "t": "\t", "\\": "\\"}


NAME = re.compile(r"k[A-Z][A-Za-z0-9]*$")
REFERENCE = re.compile(r"\$\{(k[A-Z][A-Za-z0-9]*)\}")


class TableError(Exception):
    pass


def unescape(text, where):
    out = []
    i = 0
    while i < len(text):
        ch = text[i]
        if ch != "\\":
            out.append(ch)
            i += 1
            continue
        if i + 1 >= len(text):
            raise TableError(f"{where}: lone backslash at the end of the text")
        code = text[i + 1]
        if code not in ESCAPES:
            raise TableError(f"{where}: unknown escape \\{code} (only \\n, \\t and \\\\)")
        out.append(ESCAPES[code])
        i += 2
    return "".join(out)


def read_lines(path):
    try:
        with open(path, encoding="utf-8-sig") as f:
            lines = f.read().split("\n")
    except UnicodeDecodeError as e:
        raise TableError(f"{path}: not valid UTF-8 ({e})")
    for number, line in enumerate(lines, 1):
        if line and not line.startswith("#"):
            yield f"{path}:{number}", number, line


def checked_name(name, where, taken):
    if not NAME.match(name):
        raise TableError(f"{where}: name {name!r} is not kSomething")
    if name in taken:
        raise TableError(f"{where}: name {name} already used")
    taken.add(name)
    return name


def encoded(text, where):
    for ch in text:
        if ord(ch) < 0x20 and ch not in "\n\t":
            raise TableError(f"{where}: control character U+{ord(ch):04X} in the text")
    try:
        return text.encode(CODE_PAGE)
    except UnicodeEncodeError as e:
        bad = text[e.start]
        raise TableError(f"{where}: character {bad!r} (U+{ord(bad):04X}) "
                         f"has no Windows-1250 code")


def parse(path):
    """[(id, name or None, text, bytes)] sorted by id."""
    entries = {}
    names = set()
    for where, number, line in read_lines(path):
        fields = line.split("\t")
        if len(fields) == 2:
            key, name, raw = fields[0], None, fields[1]
        elif len(fields) == 3:
            key, name, raw = fields
            name = checked_name(name, where, names)
        else:
            raise TableError(f"{where}: expected <id>[<TAB><name>]<TAB><text>")
        if not key.isdigit() or not key.isascii():
            raise TableError(f"{where}: id {key!r} is not a number")
        ident = int(key)
        if not FIRST_ID <= ident <= LAST_ID:
            raise TableError(f"{where}: id {ident} outside {FIRST_ID}..{LAST_ID}")
        if ident in entries:
            raise TableError(f"{where}: id {ident} already defined on line {entries[ident][0]}")
        text = unescape(raw, where)
        if not text:
            # A string table cannot tell an empty string from a missing one.
            raise TableError(f"{where}: id {ident} has an empty text")
        entries[ident] = (number, name, text, encoded(text, where))
    if not entries:
        raise TableError(f"{path}: no messages")
    return [(ident,) + entries[ident][1:] for ident in sorted(entries)]


def parse_texts(path):
    """[(name, [bytes...], is_list)] in file order. NAME[] lines gather into one list;
    ${kName} inserts an earlier single text."""
    texts = {}
    order = []
    names = set()
    for where, _, line in read_lines(path):
        name, tab, raw = line.partition("\t")
        if not tab or "\t" in raw:
            raise TableError(f"{where}: expected <name><TAB><text>")
        is_list = name.endswith("[]")
        name = name[:-2] if is_list else name
        text = REFERENCE.sub(lambda m: referenced(texts, m.group(1), where), unescape(raw, where))
        if is_list and name in texts and texts[name][1]:
            texts[name][0].append(encoded(text, where))
            continue
        checked_name(name, where, names)
        texts[name] = ([encoded(text, where)], is_list)
        order.append(name)
    return [(name,) + texts[name] for name in order]


def referenced(texts, name, where):
    if name not in texts or texts[name][1]:
        raise TableError(f"{where}: ${{{name}}} is not a text defined above")
    return texts[name][0][0].decode(CODE_PAGE)


def c_literal(data):
    """Windows-1250 bytes as a C string literal; a hex escape never runs into a
    following hex digit because the literal is split there."""
    parts = []
    after_hex = False
    for byte in data:
        ch = chr(byte)
        if after_hex and ch in "0123456789abcdefABCDEF":
            parts.append('" "')
        after_hex = False
        if ch == "\n":
            parts.append("\\n")
        elif ch == "\t":
            parts.append("\\t")
        elif ch in '"\\?':
            parts.append("\\" + ch)
        elif 0x20 <= byte < 0x7F:
            parts.append(ch)
        else:
            parts.append(f"\\x{byte:02X}")
            after_hex = True
    return '"' + "".join(parts) + '"'


def rc_literal(text):
    """A wide RC string: "" for a quote, fixed four-digit \\x escapes for the rest."""
    parts = []
    for ch in text:
        code = ord(ch)
        if ch == '"':
            parts.append('""')
        elif ch == "\\":
            parts.append("\\\\")
        elif ch == "\n":
            parts.append("\\n")
        elif ch == "\t":
            parts.append("\\t")
        elif 0x20 <= code < 0x7F:
            parts.append(ch)
        else:
            parts.append(f"\\x{code:04X}")
    return 'L"' + "".join(parts) + '"'


HEADER = "Generated by res/gen_messages.py from res/messages.txt; do not edit."


def write_cpp(path, entries):
    out = [f"// {HEADER}",
           '#include "platform/MessageTable.h"',
           "",
           "extern const MessageEntry kMessageTable[] = {"]
    for ident, _, _, data in entries:
        out.append(f"    {{{ident}, {c_literal(data)}}},")
    out += ["};",
            "",
            "extern const size_t kMessageTableSize = sizeof(kMessageTable) / sizeof(kMessageTable[0]);",
            ""]
    write(path, out)


def write_rc(path, entries):
    out = [f"// {HEADER}",
           "// Language neutral, so every lookup finds the table whatever the user's locale.",
           "LANGUAGE 0, 0",
           "",
           "STRINGTABLE",
           "BEGIN"]
    for ident, _, text, _ in entries:
        out.append(f"    {ident}, {rc_literal(text)}")
    out += ["END", ""]
    write(path, out)


def write_ids(path, entries):
    named = [(ident, name) for ident, name, _, _ in entries if name]
    out = [f"// {HEADER}",
           "// The ids the code refers to by name; device tables list the others by number.",
           "#pragma once",
           "#include <cstdint>",
           ""]
    out += [f"constexpr int32_t {name} = {ident};" for ident, name in named]
    out += ["",
            "// Every named id, for the test that reads each one back.",
            "constexpr int32_t kNamedMessageIds[] = {"]
    out += [f"    {name}," for _, name in named]
    out += ["};", ""]
    write(path, out)


def write_texts(path, texts):
    out = [f"// Generated by res/gen_messages.py from res/texts.txt; do not edit.",
           "// Fixed texts and INI keys (not in the string table), as Windows-1250 bytes.",
           "#pragma once",
           ""]
    for name, values, is_list in texts:
        if is_list:
            out.append(f"constexpr const char* const {name}[] = {{")
            out += [f"    {c_literal(value)}," for value in values]
            out.append("};")
        else:
            out.append(f"constexpr char {name}[] = {c_literal(values[0])};")
    out.append("")
    write(path, out)


def write(path, lines):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines))


def main(argv):
    parser = argparse.ArgumentParser(description="Generate the module's message table.")
    parser.add_argument("table", help="messages.txt (UTF-8, <id><TAB><text> per line)")
    parser.add_argument("--cpp", help="write the native table (C++ source) here")
    parser.add_argument("--rc", help="write the win32 STRINGTABLE here")
    parser.add_argument("--ids", help="write the header of named message ids here")
    parser.add_argument("--texts", help="texts.txt (UTF-8, <name><TAB><text> per line)")
    parser.add_argument("--texts-header", help="write the header of fixed texts here")
    args = parser.parse_args(argv)
    try:
        entries = parse(args.table)
        texts = parse_texts(args.texts) if args.texts else []
    except (TableError, OSError) as e:
        print(f"gen_messages: error: {e}", file=sys.stderr)
        return 1
    if args.cpp:
        write_cpp(args.cpp, entries)
    if args.rc:
        write_rc(args.rc, entries)
    if args.ids:
        write_ids(args.ids, entries)
    if args.texts_header:
        write_texts(args.texts_header, texts)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
