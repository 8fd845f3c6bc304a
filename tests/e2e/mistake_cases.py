"""End-to-end cases of the mistakes people make in a plan or on the command line.

A guess of the reader is named at its line, after the warnings the line had
already, and before validation's messages; a warning never changes the exit
status. Each warning has the plans it leaves alone beside it. The records are
those of cases.py; expected pages come from the hand-written template in
page_template.py, their rows written by hand from each plan.
"""

from cases import (BANNER, CASES, DIR, FAMILY_PAGE, FAMILY_TEXT, SMALL_PAGE, SMALL_PLAN, Case,
                   failure, family_warnings, paths, success, warned)
from page_template import PLACEHOLDER_IMAGE as PH, group_line, heading_lines, node_row, page


def case(**kwargs):
    CASES.append(Case(**kwargs))


CLASSES = b"#CLASS\nperson blue dot\n"
PERSON = group_line("person", "blue", "dot")
BLANK_IN_LABEL = "does not look like an address (a blank in the label?)"


def anchor(url, text):
    return f'<a href="{url}" target="_blank">{text}</a>'


def picture(url, image):
    return f'<a href="{url}" target="_blank"><img src="{image}"/></a>'


# --- An address that is not one --------------------------------------------------------

# The most natural way to write a name with its Hanja puts a blank in the label: the
# Hanja becomes the address and the web site the picture.  대전 is B4 EB C0 FC, 大田
# D3 DE EF A3.
DAEJEON_PLAN = (b"#CLASS\ncity green box\n#NODES\n"
                b"daejeon city \xb4\xeb\xc0\xfc (\xd3\xde\xef\xa3) "
                b"https://ko.wikipedia.org/wiki/Daejeon\n")
DAEJEON_PAGE = page(
    nodes=[node_row("daejeon", "city", "대전",
                    picture("(大田)", "https://ko.wikipedia.org/wiki/Daejeon"),
                    "https://ko.wikipedia.org/wiki/Daejeon", "(大田)")],
    groups=[group_line("city", "green", "box")])
DAEJEON_WARNING_8BIT = (b"Warning: line 4: address (\xd3\xde\xef\xa3) " + BLANK_IN_LABEL.encode()
                        + b"\n")
DAEJEON_WARNING_UTF8 = f"Warning: line 4: address (大田) {BLANK_IN_LABEL}\n".encode()
DAEJEON_START = (BANNER + paths("plan")).encode()
DAEJEON_END = ("Source Range : 2 Byte Characters\nTarget Format: KSX -> UTF8\n"
               "Visualizatin Script plan.htm has been Created.\n").encode()
# Plan text in the warning reads as validation's messages read: UTF-8 where the
# locale says so, the plan's own bytes otherwise (and under Wine).
for label, env, warning in [("c_locale", {}, DAEJEON_WARNING_8BIT),
                            ("utf8_locale", {"LC_ALL": "C.UTF-8"}, DAEJEON_WARNING_UTF8)]:
    case(name=f"mistake_blank_in_label_{label}",
         args=["plan.lst"],
         files={"plan.lst": DAEJEON_PLAN},
         stdout=DAEJEON_START + warning + DAEJEON_END, exit=0, env=env,
         windows={"stdout": DAEJEON_START + DAEJEON_WARNING_8BIT + DAEJEON_END},
         after={"plan.lst": DAEJEON_PLAN, "plan.htm": DAEJEON_PAGE})

# A picture that is no address, judged as written, before it is cut to 127 bytes.
LONG_WORD = "w" * 140
PICTURE_PLAN = CLASSES + b"#NODES\nn1 person Alpha http://a/n1.htm " + LONG_WORD.encode() + b"\n"
case(name="mistake_picture_not_an_address",
     args=["plan.lst"],
     files={"plan.lst": PICTURE_PLAN},
     stdout=warned("plan", "line 4: image longer than 127 bytes, cut",
                   f"line 4: picture address {LONG_WORD} {BLANK_IN_LABEL}"),
     exit=0,
     after={"plan.lst": PICTURE_PLAN, "plan.htm": page(
         nodes=[node_row("n1", "person", "Alpha", picture("http://a/n1.htm", LONG_WORD[:127]),
                         LONG_WORD[:127], "http://a/n1.htm")],
         groups=[PERSON])})

# Addresses as people write them, absolute and relative: no warning.
ADDRESSES = ["http://x", "p1.htm", "./a.htm", "mailto:a@b", "#top", "/docs/a", "?page=2"]
ADDRESS_PLAN = CLASSES + b"#NODES\n" + b"".join(
    b"n%d person N%d %s\n" % (k, k, url.encode()) for k, url in enumerate(ADDRESSES))
case(name="mistake_addresses_left_alone",
     args=["plan.lst"],
     files={"plan.lst": ADDRESS_PLAN},
     stdout=success("plan"), exit=0,
     after={"plan.lst": ADDRESS_PLAN, "plan.htm": page(
         nodes=[node_row(f"n{k}", "person", f"N{k}", anchor(url, f"N{k}"), PH, url)
                for k, url in enumerate(ADDRESSES)],
         groups=[PERSON])})

# --- Too few fields ----------------------------------------------------------------------

# A class without its shape: the page draws it with an empty style, as before.
case(name="mistake_class_without_shape",
     args=["plan.lst"],
     files={"plan.lst": b"#CLASS\nperson blue dot\ncity green\n#NODES\nn1 person Alpha\n"},
     stdout=warned("plan", "line 3: 2 fields, a #CLASS line needs 3 (name, colour, shape)"),
     exit=0,
     after={"plan.lst": b"#CLASS\nperson blue dot\ncity green\n#NODES\nn1 person Alpha\n",
            "plan.htm": page(nodes=[node_row("n1", "person", "Alpha", "Alpha", PH, "")],
                             groups=[PERSON, group_line("city", "green", "")])})

# A relation line of its name alone is named; a heading of its tag alone is not
# (its text is the rest of the line).
FEW_PLAN = (b"#PROJECT\nh1_alone\n#RELATION\nknows_well\n" + CLASSES
            + b"#NODES\nn1 person Alpha\n")
case(name="mistake_relation_of_one_field",
     args=["plan.lst"],
     files={"plan.lst": FEW_PLAN},
     stdout=warned("plan", "line 4: 1 field, a #RELATION line needs 3 (name, colour, style)"),
     exit=0,
     after={"plan.lst": FEW_PLAN, "plan.htm": page(
         nodes=[node_row("n1", "person", "Alpha", "Alpha", PH, "")],
         groups=[PERSON],
         headings=heading_lines("h1_alone", ""))})

# A link without its relation: the line is named before validation finds the empty
# relation name.  Nothing is written.
NO_RELATION_PLAN = (CLASSES + b"#RELATION\nknows red line\n#NODES\nn1 person Alpha\n"
                    b"n2 person Beta\n#LINKS\nn1 n2\n")
case(name="mistake_link_without_relation",
     args=["plan.lst"],
     files={"plan.lst": NO_RELATION_PLAN},
     stdout=failure("plan",
                    "Warning: line 9: 2 fields, a #LINKS line needs 3 (from, to, relation)",
                    "Relation Name  in the Link List is Invalid!"),
     exit=1, after={"plan.lst": NO_RELATION_PLAN})

# --- Did you mean -------------------------------------------------------------------------

# #LIKNS opens nothing: it and the link lines after it are node lines of #NODES.  The
# reader names the header line; validation then finds the classes they lack.
LIKNS_PLAN = (CLASSES + b"#RELATION\nknows red line\n#NODES\nn1 person Alpha\n"
              b"n2 person Beta\n#LIKNS\nn1 n2 knows\n")
case(name="mistake_misspelt_links_header",
     args=["plan.lst"],
     files={"plan.lst": LIKNS_PLAN},
     stdout=failure("plan",
                    "Warning: line 8: not a section header, read as a record"
                    " (did you mean #LINKS?)",
                    "Warning: line 8: 1 field, a #NODES line needs 3 (id, class, label)",
                    "Class Name dummy in the Node List is Invalid!",
                    "Class Name n2 in the Node List is Invalid!"),
     exit=1, after={"plan.lst": LIKNS_PLAN})

# A '#' line far from every header is named as before, with no guess; #NODESS opens
# #NODES (a header is known by its first letters), so it is no record at all.
REMARK_PLAN = (b"#PROJECT\n#remark about_this plan\n" + CLASSES
               + b"#NODESS\nn1 person Alpha\n")
case(name="mistake_remark_line_left_alone",
     args=["plan.lst"],
     files={"plan.lst": REMARK_PLAN},
     stdout=warned("plan", "line 2: not a section header, read as a record"),
     exit=0,
     after={"plan.lst": REMARK_PLAN, "plan.htm": page(
         nodes=[node_row("n1", "person", "Alpha", "Alpha", PH, "")],
         groups=[PERSON],
         headings=heading_lines("#remark", "about this plan"))})

# --- UTF-16 without a mark, wherever the Hangul starts -----------------------------------

# A Korean note as the first line (before any header, so it is not read), then the
# family plan; its first character is no ASCII, so the zero bytes tell.  One note
# starts with 가 (U+AC00), whose zero byte lies on the other side.
for label, note in [("hangul_first", "족보 메모\n"), ("ga_first", "가족 메모\n")]:
    text = (note + FAMILY_TEXT).replace("\n", "\r\n")
    for order, codec, mark in [("le", "utf-16-le", b"\xff\xfe"), ("be", "utf-16-be", b"\xfe\xff")]:
        for marked in (False, True):
            plan = (mark if marked else b"") + text.encode(codec)
            name = f"mistake_utf16{order}_{label}" + ("_with_mark" if marked else "_no_mark")
            case(name=name,
                 args=["family.lst"],
                 files={"family.lst": plan},
                 stdout=(BANNER + paths("family") + "Plan file read as UTF-16 text.\n"
                         + family_warnings(first_line=2)
                         + "Source Range : 2 Byte Characters\nTarget Format: KSX -> UTF8\n"
                         + "Visualizatin Script family.htm has been Created.\n"),
                 exit=0,
                 after={"family.lst": plan, "family.htm": FAMILY_PAGE})

# An 8-bit plan with hostile zero bytes stays 8-bit: three at odd offsets are fewer
# than four times the one at an even offset.  Each zero ends its line.
HOSTILE = b"#CLASS \0x\nperson blue dot\0y\n#NODES\0zz\nn1 person Alpha\0!\n"
ZEROS = [i for i, byte in enumerate(HOSTILE) if byte == 0]
assert len(HOSTILE) % 2 == 0 and [i % 2 for i in ZEROS] == [1, 1, 0, 1], ZEROS
case(name="mistake_hostile_zero_bytes_stay_8bit",
     args=["plan.lst"],
     files={"plan.lst": HOSTILE},
     stdout=success("plan"), exit=0,
     after={"plan.lst": HOSTILE, "plan.htm": SMALL_PAGE})

# --- Unknown options and folders -----------------------------------------------------------

UNKNOWN = "Unknown option {}: tarnwick --help lists the options\n"
for label, args in [("long", ["--bogus"]), ("short", ["-x"]), ("dash", ["-"]),
                    ("before_a_plan", ["-v", "plan.lst"]), ("with_extension", ["--plan.lst"])]:
    case(name=f"mistake_unknown_option_{label}", args=args,
         stdout=BANNER + UNKNOWN.format(args[0]), exit=2,
         files={"plan.lst": SMALL_PLAN}, after={"plan.lst": SMALL_PLAN})

# A plan whose name starts with '-' is given with its folder.
case(name="mistake_dash_plan_given_with_its_folder",
     args=["./-plan.lst"],
     files={"-plan.lst": SMALL_PLAN},
     stdout=success("./-plan"), exit=0,
     after={"-plan.lst": SMALL_PLAN, "-plan.htm": SMALL_PAGE})

# A folder of the plan's name is there: named as what it is.
case(name="mistake_plan_is_a_folder",
     args=["adir.x"],
     files={"adir.lst": DIR, "adir.lst/plan.lst": SMALL_PLAN},
     after={"adir.lst": DIR, "adir.lst/plan.lst": SMALL_PLAN},
     stdout=failure("adir", 'Ontology Plan "adir.lst" Is a Folder, Not a File!'), exit=1)
