#!/usr/bin/env python3
"""The golden cells of the KIA statement, worked out from its line maps on
their own, line by line as the maker's pages give them, over a fixture chart
with a distinct amount on every code the pages read (department accounts A
to F included) and a statistics record for each period of both years.

Writes, into the folder it is run from:
  kia_chart.txt       the fixture's accounts: code|maker code|type|gl104|gl155|
                      gl105..gl116|gl117..gl128
  kia_statistics.txt  one record a line: year code, period, fs103 .. fs299
  kia_year0.txt, kia_year1.txt
                      every non-zero cell of pages 1 to 4 after the fill,
                      one a line: p2.104a=123.45

Run it again (python3 kia_golden.py) only when the fixture changes.
"""
from decimal import Decimal as D, ROUND_HALF_UP, getcontext

getcontext().prec = 50

COMPANY = "00001"
PERIOD = 5
YEAR_END = 9  # de1g6


def q(x, n):
    return x.quantize(D(1).scaleb(-n), rounding=ROUND_HALF_UP)


def rng(a, b, suffix=" "):
    return ["%04d%s" % (n, suffix) for n in range(a, b + 1)]


LIAB = ("CURRENT LIABILITIES", "LONG TERM LIABILITIES", "OTHER NON-CURRENT LIABILITIES",
        "SHAREHOLDER'S EQUITY")


class Statement:
    def __init__(self, chart, stats, year, period, year_end):
        self.chart = sorted(chart, key=lambda a: a["code"])
        self.stats = stats
        self.year = year
        self.period = period
        self.year_end = year_end
        self.g = {}
        self.used = set()

    # cells
    def get(self, p, line, c):
        return self.g.get((p, line, c), D(0))

    def put(self, p, line, c, v):
        self.g[(p, line, c)] = v

    def addto(self, p, line, c, v):
        self.put(p, line, c, self.get(p, line, c) + v)

    # value sources
    def account(self, code):
        self.used.add(code)
        key = code[:8].rstrip()
        for a in self.chart:
            if a["code"] == key:
                return a
        for a in self.chart:
            if a["stmt"] == key:
                return a
        return None

    def update1(self, code):
        a = self.account(code)
        if a is None:
            return D(0), D(0)
        now = a["bf"] + sum(a["ty"][:self.period], D(0))
        before = a["lbf"] + sum(a["ly"][:self.period], D(0))
        if a["type"] in LIAB:
            now, before = -now, -before
        return (now, before) if self.year == 0 else (before, D(0))

    def update2(self, code):
        a = self.account(code)
        if a is None:
            return D(0), D(0)
        if self.year == 0:
            m, y = a["ty"][self.period - 1], a["bf"] + sum(a["ty"][:self.period], D(0))
        else:
            m, y = a["ly"][self.period - 1], a["lbf"] + sum(a["ly"][:self.period], D(0))
        if a["type"] == "INCOME":
            m, y = -m, -y
        return m, y

    def yc(self):
        return "TY" if self.year == 0 else "LY"

    def field(self, n):
        return self.stats.get((self.yc(), self.period), {}).get(n, D(0))

    def update3(self, n):
        month = self.field(n)
        ytd = sum((self.stats.get((self.yc(), k), {}).get(n, D(0))
                   for k in range(1, self.period + 1)), D(0))
        return month, ytd

    @staticmethod
    def quotient(a, b, factor, n):
        if b == 0:
            return None
        return q((a / b) * factor, n)

    # ------------------------------------------------------------ page 1
    def page1(self):
        P = 1
        g, put = self.get, self.put

        def bal(line, c, codes, sign=1):
            for code in codes:
                self.addto(P, line, c, sign * self.update1(code)[0])

        def s(*cells):
            return sum((g(P, int(x[:3]), x[3]) for x in cells), D(0))

        bal(102, "a", rng(2000, 2010)); bal(102, "b", rng(3000, 3009))
        bal(103, "a", rng(2020, 2029)); bal(103, "b", rng(3010, 3019))
        bal(104, "a", rng(2030, 2039)); bal(104, "b", rng(3020, 3029))
        bal(105, "b", rng(3030, 3039))
        put(P, 106, "a", s("102a", "103a", "104a", "105a"))
        bal(106, "b", rng(3040, 3049))
        bal(108, "a", ["2100 "])
        put(P, 108, "b", s("102b", "103b", "104b", "105b", "106b", "107b"))
        bal(109, "a", ["2110 "])
        bal(110, "a", ["2120 "]); bal(110, "b", ["3100 "])
        bal(111, "a", ["2130 "]); bal(111, "b", ["3110 "])
        bal(112, "a", ["2150 "]); bal(112, "b", rng(3120, 3129))
        bal(113, "a", ["2200 "]); bal(113, "b", rng(3130, 3139))
        bal(114, "a", ["2240 "]); bal(114, "b", ["3160 "])
        bal(115, "a", ["2250 "]); bal(115, "b", rng(3170, 3180))
        bal(116, "a", ["2260 "], -1); bal(116, "b", ["3190 "])
        bal(117, "a", rng(2270, 2280)); bal(117, "b", ["3220 "])
        put(P, 118, "a", s("108a", "109a", "110a", "111a", "112a", "113a", "114a", "115a", "117a")
            - g(P, 116, "a"))
        put(P, 118, "b", s("110b", "111b", "112b", "113b", "114b", "115b", "116b", "117b"))
        bal(120, "a", ["2300 "]); bal(120, "b", ["3300 "])
        put(P, 120, "c", self.field(103)); put(P, 120, "d", self.field(105))
        bal(121, "a", ["2320 "]); bal(121, "b", ["3310 "])
        put(P, 121, "c", self.field(104)); put(P, 121, "d", self.field(106))
        bal(122, "b", ["3320 "])
        bal(123, "b", ["3400 "]); put(P, 123, "c", self.field(107))
        bal(124, "a", ["2400 "]); bal(124, "b", ["3410 "]); put(P, 124, "c", self.field(108))
        bal(125, "a", ["2405 "])
        put(P, 126, "b", s("120b", "121b", "122b", "123b", "124b", "125b"))
        bal(127, "a", ["2410 "])
        put(P, 127, "b", s("108b", "118b", "126b"))
        bal(129, "a", ["2430 "]); bal(129, "b", ["3500 "]); put(P, 129, "c", self.field(127))
        bal(130, "a", ["2440 "]); bal(130, "b", ["3510 "]); put(P, 130, "c", self.field(128))
        bal(131, "a", rng(2450, 2460)); bal(131, "b", ["3520 "]); put(P, 131, "c", self.field(129))
        bal(132, "a", ["2470 "]); bal(132, "b", ["3530 "]); put(P, 132, "c", self.field(130))
        bal(133, "a", ["2480 "]); put(P, 133, "c", self.field(131))
        put(P, 134, "a", s(*["%da" % n for n in range(120, 134)]))
        put(P, 134, "b", s("129b", "130b", "131b", "132b"))
        put(P, 135, "b", s("108b", "118b", "126b", "134b"))
        bal(136, "a", ["2500 "])
        bal(137, "a", rng(2510, 2560))
        bal(138, "b", ["3900 ", "3950 "])
        put(P, 139, "a", s("136a", "137a", "138a"))
        bal(139, "b", ["3970 "])
        bal(140, "b", ["3920 "])
        bal(141, "a", rng(2600, 2601)); put(P, 141, "c", self.field(109))
        bal(142, "a", rng(2610, 2611))
        bal(142, "b", ["3930 ", "3960 "], -1)
        put(P, 142, "c", self.field(110))
        put(P, 143, "a", s("141a", "142a"))
        put(P, 143, "b", s("138b", "139b", "140b", "141b") - g(P, 142, "b"))
        put(P, 144, "a", s("106a", "118a", "134a", "139a", "143a"))
        for line in range(147, 159):
            put(P, line, "e", self.field(132 + line - 147))
            put(P, line, "f", self.field(144 + line - 147))
            put(P, line, "g", self.field(156 + line - 147))
        v = self.update1("2700 ")[0]
        put(P, 147, "c", v); put(P, 147, "a", v)
        for line, code in zip(range(148, 155), (2710, 2720, 2730, 2735, 2740, 2750, 2760)):
            put(P, line, "c", self.update1("%04d " % code)[0])
            put(P, line, "d", -self.update1("%04d " % (code + 1))[0])
            put(P, line, "a", g(P, line, "c") - g(P, line, "d"))
        for c in "acd":
            put(P, 155, c, sum((g(P, n, c) for n in range(147, 155)), D(0)))
        bal(157, "a", ["2800 "])
        bal(158, "a", ["2810 "])
        bal(159, "a", rng(2820, 2830))
        for c in "efg":
            put(P, 159, c, sum((g(P, n, c) for n in range(147, 159)), D(0)))
        bal(160, "a", ["2850 "])
        # month-by-month result
        for a in self.chart:
            if a["type"] not in ("INCOME", "EXPENSE"):
                continue
            amounts = a["ty"] if self.year == 0 else a["ly"]
            for p in range(1, self.period + 1):
                self.addto(P, 146 + p, "b", -amounts[p - 1])
        put(P, 161, "b", self.update1("3990 ")[0]
            + sum((g(P, 146 + p, "b") for p in range(1, self.period + 1)), D(0)))
        for _ in range(12 - self.year_end):
            first = g(P, 147, "b")
            for line in range(147, 158):
                put(P, line, "b", g(P, line + 1, "b"))
            put(P, 158, "b", first)
        put(P, 159, "b", sum((g(P, n, "b") for n in range(147, 159)), D(0)))
        put(P, 162, "a", s("157a", "158a", "159a", "160a", "161a"))
        put(P, 162, "b", s("143b", "161b"))
        put(P, 163, "a", s("106a", "118a", "134a", "139a", "143a", "155a", "162a"))
        put(P, 163, "b", s("135b", "162b"))
        for c, n in zip("abcd", (121, 122, 123, 124)):
            put(P, 165, c, self.field(n))
        put(P, 167, "a", self.field(125)); put(P, 167, "b", self.field(126))

    # ------------------------------------------------------------ page 2
    def page2(self):
        P = 2
        g, put = self.get, self.put

        def codes(line, n, letters="AB"):
            m, y = self.update2("%04d " % n)
            put(P, line, "a", m); put(P, line, "c", y)
            for letter, (cm, cy) in (("A", "ef"), ("B", "gh")):
                if letter in letters:
                    m, y = self.update2("%04d%s" % (n, letter))
                    put(P, line, cm, m); put(P, line, cy, y)

        def sumlines(line, lines, cols="acefgh"):
            for c in cols:
                put(P, line, c, sum((g(P, n, c) for n in lines), D(0)))

        codes(104, 7000)
        codes(105, 7010, "A")
        for line in (106, 107):
            codes(line, 7020 + 10 * (line - 106))
        sumlines(108, range(104, 108))
        for line in range(110, 116):
            codes(line, 7100 + 10 * (line - 110))
        sumlines(116, range(110, 116))
        codes(117, 7200, ""); codes(118, 7210, "")
        for line in (119, 120):
            codes(line, 7220 + 10 * (line - 119))
        for line in (121, 122):
            codes(line, 7240 + 10 * (line - 121))
        codes(123, 7260, "")
        for line in range(124, 133):
            codes(line, 7270 + 10 * (line - 124))
        sumlines(133, list(range(110, 116)) + list(range(117, 133)))
        for line in range(135, 139):
            codes(line, 7400 + 10 * (line - 135))
        for line in range(139, 147):
            codes(line, 7450 + 10 * (line - 139))
        for line in range(148, 153):
            codes(line, 7530 + 10 * (line - 148))
        sumlines(153, range(135, 153))
        sumlines(154, (133, 153))
        sumlines(155, (108, 133, 153))
        for line in range(164, 170):
            for k, c in enumerate("abcdefg"):
                put(P, line, c, self.field(168 + 6 * k + (line - 164)))
            put(P, line, "h", sum((g(P, line, c) for c in "abcdefg"), D(0)))
        sumlines(170, range(164, 170), "abcdefgh")
        for line in range(174, 178):
            for k, c in enumerate("abcdef"):
                put(P, line, c, self.field(210 + 4 * k + (line - 174)))
        sumlines(178, range(174, 178), "cdef")

    # ------------------------------------------------------------ page 3
    def page3(self):
        P = 3
        g, put = self.get, self.put
        pair = {"C": "ab", "D": "cd", "E": "ef", "F": "gh"}

        def codes(line, n, letters):
            for letter in letters:
                m, y = self.update2("%04d%s" % (n, letter))
                put(P, line, pair[letter][0], m); put(P, line, pair[letter][1], y)

        def sumlines(line, lines, cols="abcdefgh"):
            for c in cols:
                put(P, line, c, sum((g(P, n, c) for n in lines), D(0)))

        for line in range(104, 108):
            codes(line, 7000 + 10 * (line - 104), "F")
        sumlines(108, range(104, 108), "gh")
        for line in range(110, 116):
            codes(line, 7100 + 10 * (line - 110), "CDEF")
        sumlines(116, range(110, 116))
        codes(117, 7200, "CDE")
        codes(118, 7210, "CDE")
        for line in range(119, 123):
            codes(line, 7200 + 10 * (line - 117), "CDEF")
        codes(123, 7260, "DE")
        codes(124, 7270, "CDEF")
        codes(125, 7280, "CDE")
        for line in range(126, 131):
            codes(line, 7200 + 10 * (line - 117), "CDEF")
        codes(131, 7340, "F")
        codes(132, 7350, "CDEF")
        sumlines(133, list(range(110, 116)) + list(range(117, 133)))
        for line in range(135, 139):
            codes(line, 7400 + 10 * (line - 135), "CDEF")
        for line in range(139, 147):
            codes(line, 7450 + 10 * (line - 139), "CDEF")
        for line in range(148, 153):
            codes(line, 7530 + 10 * (line - 148), "CDEF")
        sumlines(153, range(135, 153))
        sumlines(154, (133, 153))
        sumlines(155, (108, 133, 153))

    # ------------------------------------------------------------ page 4
    def page4(self):
        P = 4
        g, put = self.get, self.put
        # line: (statistic, sales, [costs], how, method)  how: "-" "+" or "N-M"
        detail = {}
        for line, st, n, m in ((101, 234, 4000, 6000), (102, 235, 4005, 6005),
                               (103, 236, 4020, 6020), (104, 237, 4025, 6025),
                               (105, 238, 4030, 6030), (106, None, 4035, 6035),
                               (110, 239, 4040, 6040), (111, 240, 4050, 6050),
                               (112, 241, 4060, 6060), (115, 299, 4200, 6200),
                               (119, 242, 4300, 6300), (123, 243, 4320, 6320),
                               (165, 266, 4800, 6800), (166, 267, 4810, 6810),
                               (171, 270, 4850, 6850), (172, 271, 4860, 6860)):
            detail[line] = (st, n, [m], "N-M", "unit")
        for line, st, m in ((120, None, 6310), (124, None, 6330), (167, 268, 6820),
                            (168, 269, 6830), (169, None, 6840), (173, 272, 6870),
                            (174, 273, 6880), (175, None, 6890)):
            detail[line] = (st, None, [m], "-", "unit")
        for line, st, n, m in ((128, 247, 4400, 6400), (129, 248, 4420, 6420),
                               (130, 249, 4430, 6430), (132, 250, 4440, 6440),
                               (133, 251, 4450, 6450), (155, 264, 4640, 6640),
                               (156, 265, 4650, 6650), (159, 244, 4700, 6700),
                               (160, 245, 4750, 6750), (161, 246, 4780, 6780)):
            detail[line] = (st, n, [m], "N-M", "ratio")
        for k, line in enumerate(range(137, 143)):
            detail[line] = (252 + k, 4500 + 10 * k, [6500 + 10 * k], "N-M", "ratio")
        for k, line in enumerate(range(144, 147)):
            detail[line] = (258 + k, 4560 + 10 * k, [6560 + 10 * k], "N-M", "ratio")
        for k, line in enumerate(range(150, 153)):
            detail[line] = (261 + k, 4600 + 10 * k, [6600 + 10 * k], "N-M", "ratio")
        detail[134] = (None, None, [6460], "+", "ratio")
        detail[154] = (None, None, [6630], "+", "ratio")
        detail[147] = (None, None, list(range(6590, 6600)), "-", "ratio")
        sums = {109: (range(101, 109), "unit", True), 113: ((110, 111, 112), "unit", True),
                114: ((109, 113), "unit", True), 117: ((114, 115, 116), "unit", True),
                122: ((119, 120, 121), "unit", True), 126: ((122, 123, 124, 125), "unit", True),
                131: ((128, 129, 130), "ratio", True), 135: ((131, 132, 133, 134), "ratio", True),
                143: (range(137, 143), "ratio", True), 148: (range(143, 148), "ratio", True),
                157: (range(150, 157), "ratio", True), 162: ((159, 160, 161), "ratio", True),
                163: ((117, 126, 135, 148, 157, 162), "ratio", True),
                170: (range(165, 170), "unit", False), 176: (range(171, 176), "unit", False),
                177: ((170, 176), "unit", False)}
        copies = {116: 170, 125: 176}

        def per(line, method):
            if method == "unit":
                a, c, e, gg = g(P, line, "a"), g(P, line, "c"), g(P, line, "e"), g(P, line, "g")
                d = self.quotient(c, a, 1, 0)
                h = self.quotient(gg, e, 1, 0)
            else:
                b, c, f, gg = g(P, line, "b"), g(P, line, "c"), g(P, line, "f"), g(P, line, "g")
                d = self.quotient(c, b, 100, 1)
                h = self.quotient(gg, f, 100, 1)
            if d is not None:
                put(P, line, "d", d)
            if h is not None:
                put(P, line, "h", h)

        def sumcols(line, lines, cols):
            for c in cols:
                put(P, line, c, sum((g(P, n, c) for n in lines), D(0)))

        lines = sorted(set(detail) | set(sums) | set(copies))
        # pass 1: units
        for line in lines:
            if line in detail and detail[line][0] is not None:
                m, y = self.update3(detail[line][0])
                put(P, line, "a", m); put(P, line, "e", y)
            if line in sums and sums[line][2]:
                sumcols(line, sums[line][0], "ae")
        # pass 2: amounts
        for line in lines:
            if line in detail:
                st, n, costs, how, method = detail[line]
                if how == "N-M":
                    m, y = self.update2("%04d " % n)
                    put(P, line, "b", m); put(P, line, "f", y)
                    cm, cy = self.update2("%04d " % costs[0])
                    put(P, line, "c", m - cm); put(P, line, "g", y - cy)
                else:
                    tm, ty = D(0), D(0)
                    for code in costs:
                        cm, cy = self.update2("%04d " % code)
                        tm += cm; ty += cy
                    if how == "-":
                        tm, ty = -tm, -ty
                    put(P, line, "c", tm); put(P, line, "g", ty)
                per(line, method)
            elif line in sums:
                sumcols(line, sums[line][0], "bcfg")
                per(line, sums[line][1])
            else:
                per(line, "unit")  # 116 and 125: still 0
        # pass 3: carries
        for line, frm in ((116, 170), (117, None), (125, 176), (126, None), (163, None)):
            if frm:
                for c in "bcfg":
                    put(P, line, c, g(P, frm, c))
                per(line, "unit")
            else:
                sumcols(line, sums[line][0], "bcfg")
                per(line, sums[line][1])

    # ------------------------------------------------------------ totals
    def cross(self):
        g, put = self.get, self.put
        # step 2
        for cols, frm in (("ac", 163), ("ef", 117), ("gh", 126)):
            put(2, 101, cols[0], g(4, frm, "b")); put(2, 101, cols[1], g(4, frm, "f"))
            put(2, 102, cols[0], g(4, frm, "c")); put(2, 102, cols[1], g(4, frm, "g"))
        # step 3
        for cols, frm in (("ab", 135), ("cd", 148), ("ef", 157), ("gh", 162)):
            put(3, 101, cols[0], g(4, frm, "b")); put(3, 101, cols[1], g(4, frm, "f"))
            put(3, 102, cols[0], g(4, frm, "c")); put(3, 102, cols[1], g(4, frm, "g"))
        # step 4
        for line, frm in ((166, 117), (167, 126)):
            put(3, line, "a", g(4, frm, "a")); put(3, line, "b", g(4, frm, "c"))
            put(3, line, "e", g(4, frm, "e")); put(3, line, "f", g(4, frm, "g"))
            v = self.quotient(g(3, line, "f"), g(4, 163, "f"), 100, 1)
            if v is not None:
                put(3, line, "g", v)
        for line, frm in ((168, 135), (169, 148), (170, 157), (171, 162), (172, 163)):
            put(3, line, "b", g(4, frm, "c")); put(3, line, "f", g(4, frm, "g"))
        for line in range(168, 173):
            v = self.quotient(g(3, line, "f"), g(4, 163, "f"), 100, 1)
            if v is not None:
                put(3, line, "g", v)
        # step 5
        listed = [n for n in range(104, 156) if n not in (109, 134)]
        for line in listed:
            m = sum((g(3, line, c) for c in "aceg"), D(0)) + g(2, line, "e") + g(2, line, "g")
            y = sum((g(3, line, c) for c in "bdfh"), D(0)) + g(2, line, "f") + g(2, line, "h")
            self.addto(2, line, "a", m); self.addto(2, line, "c", y)
        # step 6
        for c in "acefgh":
            put(2, 156, c, g(2, 102, c) - g(2, 155, c))
        for c in "abcdefgh":
            put(3, 156, c, g(3, 102, c) - g(3, 155, c))
        # step 7
        for code in rng(8000, 8140):
            m, y = self.update2(code)
            self.addto(2, 157, "a", m); self.addto(2, 157, "c", y)
        for c in "ac":
            put(2, 158, c, g(2, 156, c) + g(2, 157, c))
        for code in rng(7700, 7710):
            m, y = self.update2(code)
            self.addto(2, 159, "a", m); self.addto(2, 159, "c", y)
        m, y = self.update2("7800 ")
        put(2, 160, "a", m); put(2, 160, "c", y)
        for c in "ac":
            put(2, 161, c, g(2, 158, c) - g(2, 159, c) - g(2, 160, c))
        # step 8
        v = self.quotient(g(2, 102, "a"), g(2, 101, "a"), 100, 1)
        if v is not None:
            put(2, 102, "b", v)
        v = self.quotient(g(2, 102, "c"), g(2, 101, "c"), 100, 1)
        if v is not None:
            put(2, 102, "d", v)
        # step 9
        for line in [n for n in range(104, 162) if n not in (109, 134)]:
            v = self.quotient(g(2, line, "a"), g(2, 102, "a"), 100, 1)
            if v is not None:
                put(2, line, "b", v)
            v = self.quotient(g(2, line, "c"), g(2, 102, "c"), 100, 1)
            if v is not None:
                put(2, line, "d", v)
        # step 10
        for line, frm in ((173, 155), (174, 156), (175, 157), (176, 159), (177, 161)):
            put(3, line, "b", g(2, frm, "a")); put(3, line, "f", g(2, frm, "c"))
            v = self.quotient(g(3, line, "f"), g(4, 163, "f"), 100, 1)
            if v is not None:
                put(3, line, "g", v)
        # step 11
        if g(1, 165, "c") == 0 and g(1, 165, "d") == 0:
            num = sum((g(3, 102, c) for c in "aceg"), D(0))
            if g(2, 154, "a") != 0:
                put(1, 165, "c", q(100 * num / g(2, 154, "a"), 2))
            num = sum((g(3, 102, c) for c in "bdfh"), D(0))
            if g(2, 154, "c") != 0:
                put(1, 165, "d", q(100 * num / g(2, 154, "c"), 2))

    def run(self):
        self.page1()
        self.page2()
        self.page3()
        self.page4()
        self.cross()
        return self

    def dump(self):
        out = []
        for (p, line, c) in sorted(self.g):
            v = q(self.g[(p, line, c)], 2)
            if v != 0:
                out.append("p%d.%d%s=%s" % (p, line, c, format(v, ".2f")))
        return "\n".join(out) + "\n"


TYPES = (
    (2000, 2999, "CURRENT ASSETS"),
    (3000, 3499, "CURRENT LIABILITIES"),
    (3500, 3899, "LONG TERM LIABILITIES"),
    (3900, 3999, "SHAREHOLDER'S EQUITY"),
    (4000, 4999, "INCOME"),
    (6000, 6999, "EXPENSE"),
    (7000, 7999, "EXPENSE"),
    (8000, 8999, "INCOME"),
)


def type_of(code):
    n = int(code[:4])
    for a, b, t in TYPES:
        if a <= n <= b:
            return t
    return "EXPENSE"


def make_chart(codes):
    chart = []
    # The codes each on an account of their own, and traps: accounts the
    # pages never read, one found only by its maker account code, and an
    # expense line typed "INCOME".
    extra = ["8141 ", "7200F", "7260C", "7340C", "7440 ", "7440A"]
    for i, code in enumerate(sorted(set(codes) | set(extra))):
        key = code.rstrip()
        t = type_of(code)
        if key == "7100":
            t = "INCOME"
        sign = -1 if t in LIAB or t == "INCOME" else 1
        acc = {
            "code": key, "stmt": "", "type": t,
            "bf": D(sign * (1000 + 37 * i)) / 100 if t not in ("INCOME", "EXPENSE") else D(0),
            "lbf": D(sign * (800 + 29 * i)) / 100 if t not in ("INCOME", "EXPENSE") else D(0),
            "ty": [D(sign * ((i + 1) * (p + 3) + 11 * p + (7 if (i + p) % 5 == 0 else 0))) / 100
                   for p in range(1, 13)],
            "ly": [D(sign * ((i + 2) * (p + 1) + 5 * p)) / 100 for p in range(1, 13)],
        }
        if key == "2110":  # found through its maker account code only
            acc["code"], acc["stmt"] = "1110", "2110"
        chart.append(acc)
    # A second account carrying 2110 as its maker code, after the first: never read.
    chart.append({"code": "1111", "stmt": "2110", "type": "CURRENT ASSETS", "bf": D("999.99"),
                  "lbf": D(0), "ty": [D(0)] * 12, "ly": [D(0)] * 12})
    return chart


def make_stats():
    stats = {}
    for yc, base in (("TY", 0), ("LY", 500)):
        for k in range(1, 13):
            rec = {}
            for f in range(103, 300):
                rec[f] = D(base + (f - 100) * 3 + k) / 4
            if yc == "TY":  # no absorption given: the totals work it out
                rec[123] = D(0)
                rec[124] = D(0)
            stats[(yc, k)] = rec
    return stats


def main():
    probe = Statement([], {}, 0, PERIOD, YEAR_END).run()
    chart = make_chart(probe.used)
    stats = make_stats()
    with open("kia_chart.txt", "w") as f:
        for a in chart:
            f.write("|".join([a["code"], a["stmt"], a["type"], str(a["bf"]), str(a["lbf"])]
                             + [str(v) for v in a["ty"]] + [str(v) for v in a["ly"]]) + "\n")
    with open("kia_statistics.txt", "w") as f:
        for (yc, k), rec in sorted(stats.items()):
            f.write(" ".join([yc, str(k)] + [str(rec[n]) for n in range(103, 300)]) + "\n")
    for year in (0, 1):
        with open("kia_year%d.txt" % year, "w") as f:
            f.write(Statement(chart, stats, year, PERIOD, YEAR_END).run().dump())


if __name__ == "__main__":
    main()
